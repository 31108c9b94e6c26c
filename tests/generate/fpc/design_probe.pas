{ Puts the generated component on a form as its user does in the designer and follows the values
  the user gives it. In each round every published property is given a value (a new one, an
  empty one, its declared default), once on a form that is shown already, as in the designer,
  and once before the form is shown, as code may do; after the form is shown, after the component's window is
  made anew by moving it to another form and back, and after the form is written to a stream and
  read into a new form, each property must read as it did when it was given, and the component
  must hold as many child controls, list lines and collection items as a fresh one, apart from
  the lists and collections its user gave.

  Probe file (tab-separated, one record a line):
    published  NAME  OBJECT  MEMBER     OBJECT is empty for a property of the component's own
  Result file:
    check  ROUND  STAGE  WHAT  EXPECTED  ACTUAL     ROUND names the values and when they came
    failure  ROUND  STAGE  MESSAGE       an exception ended the round
    end                                  the rounds ran to their end
  Tabs, line ends and backslashes in values are escaped. }
unit design_probe;

{$mode delphi}{$H+}

interface

uses
  Classes;

procedure RunDesignProbe(ComponentClass: TComponentClass);

implementation

uses
  SysUtils, TypInfo, Controls, Forms, probe_text;

type
  TRound = (rNew, rEmpty, rDefault);

  { Records what escapes to the application while a round runs. }
  TFailureSink = class
    Round, Stage: string;
    procedure HandleException(Sender: TObject; E: Exception);
  end;

const
  RoundNames: array[TRound] of string = ('new', 'empty', 'default');
  ShownFirst: array[Boolean] of string = ('before showing', 'on a shown form');
  GivenName = 'Given1';

var
  Output: TStringList;
  Names, Members: TStringList;  { the published names; OBJECT.MEMBER each stands for }

procedure TFailureSink.HandleException(Sender: TObject; E: Exception);
begin
  Output.Add('failure'#9 + Round + #9 + Stage + #9 + Escaped(E.ClassName + ': ' + E.Message));
end;

procedure ReadProbe(const FileName: string);
var
  Lines: TStringList;
  I: Integer;
begin
  Lines := TStringList.Create;
  try
    Lines.LoadFromFile(FileName);
    for I := 0 to Lines.Count - 1 do
      if Field(Lines[I], 0) = 'published' then
      begin
        Names.Add(Field(Lines[I], 1));
        Members.Add(Field(Lines[I], 2) + '.' + Field(Lines[I], 3));
      end;
  finally
    Lines.Free;
  end;
end;

function PropertyText(Instance: TObject; Info: PPropInfo): string; forward;

{ Every published value of a collection item, name=value, one a line. }
function ItemText(Item: TObject): string;
var
  List: PPropList;
  Count, I: Integer;
begin
  Result := '';
  Count := GetPropList(Item, List);
  try
    for I := 0 to Count - 1 do
      if List^[I]^.PropType^.Kind <> tkClass then
        Result := Result + List^[I]^.Name + '=' + PropertyText(Item, List^[I]) + #10;
  finally
    FreeMem(List);
  end;
end;

function ObjectText(Obj: TObject): string;
var
  I: Integer;
begin
  if Obj = nil then
    Result := 'nil'
  else if Obj is TComponent then
    Result := TComponent(Obj).Name
  else if Obj is TStrings then
    Result := IntToStr(TStrings(Obj).Count) + ' lines: ' + TStrings(Obj).Text
  else if Obj is TCollection then
  begin
    Result := IntToStr(TCollection(Obj).Count) + ' items';
    for I := 0 to TCollection(Obj).Count - 1 do
      Result := Result + #10'[' + IntToStr(I) + ']'#10 + ItemText(TCollection(Obj).Items[I]);
  end
  else
    Result := '(' + Obj.ClassName + ')';
end;

function PropertyText(Instance: TObject; Info: PPropInfo): string;
begin
  if Info^.PropType^.Kind = tkClass then
    Result := ObjectText(GetObjectProp(Instance, Info))
  else
    Result := ValueText(Instance, Info);
end;

{ A new item with its first text, if it has one, made different from its class's. }
procedure GiveItem(Item: TCollectionItem);
var
  List: PPropList;
  Count, I: Integer;
begin
  Count := GetPropList(Item, List);
  try
    for I := 0 to Count - 1 do
      if List^[I]^.PropType^.Kind in [tkSString, tkLString, tkAString, tkUString, tkWString] then
      begin
        SetStrProp(Item, List^[I], 'given item');
        Exit;
      end;
  finally
    FreeMem(List);
  end;
end;

function GivenOrdinal(Info: PPropInfo; R: TRound; Fresh: Int64): Int64;
var
  Data: PTypeData;
begin
  Data := GetTypeData(Info^.PropType);
  Result := Fresh;
  case Info^.PropType^.Kind of
    tkSet:
      case R of
        rNew: Result := Fresh xor 1;
        rEmpty: Result := 0;
      end;
    tkEnumeration, tkBool:
      case R of
        rNew:
          if Fresh < Data^.MaxValue then
            Result := Fresh + 1
          else
            Result := Data^.MinValue;
        rEmpty: Result := Data^.MinValue;
      end;
  else
    case R of
      rNew: Result := Fresh + 1;
      rEmpty: Result := 0;
    end;
  end;
  if (R = rDefault) and (Info^.Default <> Longint($80000000)) then
    Result := Info^.Default;
end;

{ Gives the property the round's value as the designer's inspector does: through its setter,
  and a collection item by item. }
procedure Give(Component: TComponent; Info: PPropInfo; R: TRound; Fresh: TComponent);
var
  Obj, FreshObj: TObject;
  Lines: TStringList;
begin
  case Info^.PropType^.Kind of
    tkInteger, tkChar, tkWChar, tkEnumeration, tkBool, tkSet:
      SetOrdProp(Component, Info, GivenOrdinal(Info, R, GetOrdProp(Fresh, Info)));
    tkFloat:
      case R of
        rNew: SetFloatProp(Component, Info, GetFloatProp(Fresh, Info) + 1.5);
        rEmpty: SetFloatProp(Component, Info, 0);
        rDefault: SetFloatProp(Component, Info, GetFloatProp(Fresh, Info));
      end;
    tkSString, tkLString, tkAString, tkUString, tkWString:
      case R of
        rNew: SetStrProp(Component, Info, GetStrProp(Fresh, Info) + ' given');
        rEmpty: SetStrProp(Component, Info, '');
        rDefault: SetStrProp(Component, Info, GetStrProp(Fresh, Info));
      end;
    tkClass:
      begin
        Obj := GetObjectProp(Component, Info);
        FreshObj := GetObjectProp(Fresh, Info);
        if Obj is TStrings then
        begin
          Lines := TStringList.Create;
          try
            case R of
              rNew: Lines.Text := 'given one'#10'given two';
              rDefault: Lines.Assign(TStrings(FreshObj));
            end;
            SetObjectProp(Component, Info, Lines);
          finally
            Lines.Free;
          end;
        end
        else if Obj is TCollection then
          case R of
            rNew:
              begin
                TCollection(Obj).Clear;
                GiveItem(TCollection(Obj).Add);
              end;
            rEmpty: TCollection(Obj).Clear;
            rDefault: TCollection(Obj).Assign(TCollection(FreshObj));
          end;
      end;
  end;
end;

{ The object a published row's OBJECT names: the component itself, or the field it reaches it by. }
function RowObject(Component: TComponent; const Member: string): TObject;
var
  Address: Pointer;
begin
  if Member[1] = '.' then
    Exit(Component);
  Address := Component.FieldAddress(Copy(Member, 1, Pos('.', Member) - 1));
  if Address = nil then
    Exit(nil);
  Result := TObject(Address^);
end;

function HasGivenMember(Component: TComponent; Obj: TObject): Boolean;
var
  I: Integer;
begin
  for I := 0 to Members.Count - 1 do
    if RowObject(Component, Members[I]) = Obj then
      Exit(True);
  Result := False;
end;

{ Child controls of every window, lines of every list and items of every collection, the
  component's own and those of every object it owns, as PATH=COUNT. What the user gave stays
  out, and with it what follows from it: the objects given a value are only named, and the
  component's own published lists and collections are left out. }
procedure TakeCensus(Component, Obj: TComponent; const Path: string; Census: TStrings);
var
  List: PPropList;
  Count, I: Integer;
  Value: TObject;
  Key: string;
begin
  if (Obj <> Component) and HasGivenMember(Component, Obj) then
  begin
    Census.Add(Path + ' (given a value)');
    Exit;
  end;
  if Obj is TWinControl then
    Census.Add(Path + ' controls=' + IntToStr(TWinControl(Obj).ControlCount));
  Count := GetPropList(Obj, List);
  try
    for I := 0 to Count - 1 do
      if (List^[I]^.PropType^.Kind = tkClass) and
        ((Obj <> Component) or (Names.IndexOf(List^[I]^.Name) < 0)) then
      begin
        Value := GetObjectProp(Obj, List^[I]);
        Key := Path + '.' + List^[I]^.Name;
        if Value is TStrings then
          Census.Add(Key + '=' + IntToStr(TStrings(Value).Count))
        else if Value is TCollection then
          Census.Add(Key + '=' + IntToStr(TCollection(Value).Count));
      end;
  finally
    FreeMem(List);
  end;
  for I := 0 to Obj.ComponentCount - 1 do
    TakeCensus(Component, Obj.Components[I], Path + '/' + Obj.Components[I].ClassName,
      Census);
end;

function CensusOf(Component: TComponent): TStringList;
begin
  Result := TStringList.Create;
  Result.Add('owned=' + IntToStr(Component.ComponentCount));
  TakeCensus(Component, Component, '', Result);
end;

procedure Check(Sink: TFailureSink; Component: TComponent; Expected, FreshCensus: TStrings);
var
  I: Integer;
  Census: TStringList;
  Prefix: string;
begin
  Prefix := 'check'#9 + Sink.Round + #9 + Sink.Stage + #9;
  if Component = nil then
  begin
    Output.Add('failure'#9 + Sink.Round + #9 + Sink.Stage + #9'the component is gone');
    Exit;
  end;
  for I := 0 to Names.Count - 1 do
    Output.Add(Prefix + Names[I] + #9 + Escaped(Expected[I]) + #9 +
      Escaped(PropertyText(Component, GetPropInfo(Component, Names[I]))));
  Census := CensusOf(Component);
  try
    for I := 0 to FreshCensus.Count - 1 do
      if I < Census.Count then
        Output.Add(Prefix + '(census)'#9 + FreshCensus[I] + #9 + Census[I])
      else
        Output.Add(Prefix + '(census)'#9 + FreshCensus[I] + #9'(none)');
    for I := FreshCensus.Count to Census.Count - 1 do
      Output.Add(Prefix + '(census)'#9'(none)'#9 + Census[I]);
  finally
    Census.Free;
  end;
end;

function ShownForm: TForm;
begin
  Result := TForm.CreateNew(nil);
  Result.SetBounds(20, 20, 640, 480);
  Result.Show;
end;

procedure RunRound(ComponentClass: TComponentClass; R: TRound; OnShownForm: Boolean;
  Sink: TFailureSink);
var
  FreshHost, Host, Other, Loaded: TForm;
  Fresh, Component: TComponent;
  Expected, FreshCensus: TStringList;
  Stream: TMemoryStream;
  I: Integer;
begin
  FreshHost := nil;
  Host := nil;
  Other := nil;
  Loaded := nil;
  Expected := TStringList.Create;
  FreshCensus := nil;
  Stream := TMemoryStream.Create;
  try
    Sink.Stage := 'fresh';
    FreshHost := ShownForm;
    Fresh := ComponentClass.Create(FreshHost);
    TControl(Fresh).Parent := FreshHost;
    Settle;
    FreshCensus := CensusOf(Fresh);

    Sink.Stage := 'given';
    Host := TForm.CreateNew(nil);
    Host.Name := 'DesignHost';
    Host.SetBounds(20, 20, 640, 480);
    if OnShownForm then
    begin
      Host.Show;
      Settle;
    end;
    Component := ComponentClass.Create(Host);
    Component.Name := GivenName;
    TControl(Component).Parent := Host;
    Settle;
    for I := 0 to Names.Count - 1 do
      Give(Component, GetPropInfo(Component, Names[I]), R, Fresh);
    for I := 0 to Names.Count - 1 do
      Expected.Add(PropertyText(Component, GetPropInfo(Component, Names[I])));

    Sink.Stage := 'shown';
    Host.Show;
    Settle;
    Check(Sink, Component, Expected, FreshCensus);

    Sink.Stage := 're-parented';
    Other := ShownForm;
    TControl(Component).Parent := Other;
    Settle;
    TControl(Component).Parent := Host;
    Settle;
    Check(Sink, Component, Expected, FreshCensus);

    Sink.Stage := 'loaded';
    Stream.WriteComponent(Host);
    FreeAndNil(Host);
    Stream.Position := 0;
    Loaded := TForm.CreateNew(nil);
    Stream.ReadComponent(Loaded);
    Loaded.Show;
    Settle;
    Check(Sink, Loaded.FindComponent(GivenName), Expected, FreshCensus);
  except
    on E: Exception do
      Sink.HandleException(nil, E);
  end;
  Stream.Free;
  Loaded.Free;
  Other.Free;
  Host.Free;
  FreshHost.Free;
  FreshCensus.Free;
  Expected.Free;
end;

procedure RunDesignProbe(ComponentClass: TComponentClass);
var
  R: TRound;
  OnShownForm: Boolean;
  Sink: TFailureSink;
begin
  Output := TStringList.Create;
  Names := TStringList.Create;
  Members := TStringList.Create;
  Sink := TFailureSink.Create;
  ReadProbe(ParamStr(1));
  RegisterClass(TPersistentClass(ComponentClass));
  Application.Initialize;
  Application.OnException := Sink.HandleException;
  for R := Low(TRound) to High(TRound) do
    for OnShownForm := False to True do
    begin
      Sink.Round := RoundNames[R] + ' values ' + ShownFirst[OnShownForm];
      RunRound(ComponentClass, R, OnShownForm, Sink);
    end;
  Output.Add('end');
  Output.SaveToFile(ParamStr(2));
end;

end.
