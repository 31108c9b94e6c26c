{ Builds a form from its designer unit and, beside it, the component generated from it on a host
  form of the form's client size, shows both and writes what RTTI reads of the objects and
  properties a probe file names, for the test to compare.

  Probe file (tab-separated, one record a line):
    client  WIDTH  HEIGHT
    object  KEY  FORMNAME  UNNAMEDINDEX  FIELD    the root has the key (root)
    property  NAME                                 a property of the last object; a.b for a
                                                   member of an object property
  Dump file: SIDE  KEY  PROPERTY  VALUE, SIDE being form or component; besides the properties,
  an object's (class), (name), (parent) and whether its root finds it by its name; tabs, line
  ends and backslashes in values are escaped. }
unit runtime_probe;

{$mode delphi}{$H+}

interface

uses
  Classes, Forms;

procedure RunProbe(FormClass: TFormClass; ComponentClass: TComponentClass);
{ What Obj would store in binary form, each property's size and hash; empty when nothing. }
function BinaryText(Obj: TPersistent): string;

implementation

uses
  SysUtils, TypInfo, Controls, Graphics, ComCtrls, LResources, probe_text;

type
  TProbeObject = class
    Key, FormName, Field: string;
    UnnamedIndex: Integer;
    Properties: TStringList;
    constructor Create;
    destructor Destroy; override;
  end;

  { The LCL's reader of form streams lacks the UTF-8 strings the designer writes. The samples'
    designer units derive every form from TForm, so an object a stream marks as inherited has
    no ancestor to come from: it is read as a new one, made with its class's defaults as that
    ancestor might hold it. }
  TDelphiStreamReader = class(TLRSObjectReader)
    PastRoot: Boolean;
    function ReadString(StringType: TValueType): String; override;
    procedure BeginRootComponent; override;
    procedure BeginComponent(var Flags: TFilerFlags; var AChildPos: Integer;
      var CompClassName, CompName: String); override;
  end;

  { The binary values an object stores of itself (a picture's data, an image list's images, a
    tree's nodes), caught as the designer's writer would be handed them. }
  TBinaryCapture = class(TFiler)
    Text: string;
    procedure DefineProperty(const Name: string; ReadData: TReaderProc; WriteData: TWriterProc;
      HasData: Boolean); override;
    procedure DefineBinaryProperty(const Name: string; ReadData, WriteData: TStreamProc;
      HasData: Boolean); override;
    procedure FlushBuffer; override;
  end;

  TPersistentAccess = class(TPersistent);

  { Writes one side's lines; catches what escapes to the application while it is current. }
  TProbeWriter = class
    Output: TStringList;
    Side: string;
    Root: TComponent;
    Objects: TList;
    Found: array of TObject;
    procedure Add(const Key, Prop, Value: string);
    procedure HandleException(Sender: TObject; E: Exception);
    function KeyOf(Obj: TObject): string;
  end;

var
  ClientWidth, ClientHeight: Integer;

constructor TProbeObject.Create;
begin
  Properties := TStringList.Create;
end;

destructor TProbeObject.Destroy;
begin
  Properties.Free;
  inherited Destroy;
end;

function TDelphiStreamReader.ReadString(StringType: TValueType): String;
var
  Count: LongInt;
begin
  if StringType <> vaUTF8String then
    Exit(inherited ReadString(StringType));
  Read(Count, 4);
  SetLength(Result, LEtoN(Count));
  if Result <> '' then
    Read(Result[1], Length(Result));
end;

procedure TDelphiStreamReader.BeginRootComponent;
begin
  inherited BeginRootComponent;
  PastRoot := False;
end;

procedure TDelphiStreamReader.BeginComponent(var Flags: TFilerFlags; var AChildPos: Integer;
  var CompClassName, CompName: String);
begin
  inherited BeginComponent(Flags, AChildPos, CompClassName, CompName);
  if PastRoot then
    Exclude(Flags, ffInherited);
  PastRoot := True;
end;

{$push}{$Q-}{$R-}
{ The size and a 64-bit FNV-1a hash of the bytes: equal texts are equal bytes. }
function Digest(Data: TMemoryStream): string;
var
  Hash: QWord;
  Bytes: PByte;
  I: Int64;
begin
  Hash := QWord($CBF29CE484222325);
  Bytes := Data.Memory;
  for I := 0 to Data.Size - 1 do
    Hash := (Hash xor Bytes[I]) * QWord($100000001B3);
  Result := IntToStr(Data.Size) + ' bytes ' + IntToHex(Hash, 16);
end;
{$pop}

procedure TBinaryCapture.DefineProperty(const Name: string; ReadData: TReaderProc;
  WriteData: TWriterProc; HasData: Boolean);
begin
end;

procedure TBinaryCapture.DefineBinaryProperty(const Name: string; ReadData, WriteData: TStreamProc;
  HasData: Boolean);
var
  Data: TMemoryStream;
begin
  if not HasData or not Assigned(WriteData) then
    Exit;
  Data := TMemoryStream.Create;
  try
    WriteData(Data);
    if Text <> '' then
      Text := Text + '; ';
    Text := Text + Name + ' ' + Digest(Data);
  finally
    Data.Free;
  end;
end;

procedure TBinaryCapture.FlushBuffer;
begin
end;

function BinaryText(Obj: TPersistent): string;
var
  Capture: TBinaryCapture;
begin
  Capture := TBinaryCapture.Create;
  try
    TPersistentAccess(Obj).DefineProperties(Capture);
    Result := Capture.Text;
  finally
    Capture.Free;
  end;
end;

procedure TProbeWriter.Add(const Key, Prop, Value: string);
begin
  Output.Add(Side + #9 + Key + #9 + Prop + #9 + Escaped(Value));
end;

procedure TProbeWriter.HandleException(Sender: TObject; E: Exception);
begin
  Add('(root)', '(exception)', E.ClassName + ': ' + E.Message);
end;

function TProbeWriter.KeyOf(Obj: TObject): string;
var
  I: Integer;
begin
  for I := 0 to High(Found) do
    if Found[I] = Obj then
      Exit(TProbeObject(Objects[I]).Key);
  if Obj is TComponent then
    Result := '(other ' + Obj.ClassName + ' ' + TComponent(Obj).Name + ')'
  else
    Result := '(other ' + Obj.ClassName + ')';
end;

procedure ReadProbe(const FileName: string; Objects: TList);
var
  Lines: TStringList;
  I: Integer;
  Item: TProbeObject;
begin
  Lines := TStringList.Create;
  try
    Lines.LoadFromFile(FileName);
    Item := nil;
    for I := 0 to Lines.Count - 1 do
      if Field(Lines[I], 0) = 'client' then
      begin
        ClientWidth := StrToInt(Field(Lines[I], 1));
        ClientHeight := StrToInt(Field(Lines[I], 2));
      end
      else if Field(Lines[I], 0) = 'object' then
      begin
        Item := TProbeObject.Create;
        Item.Key := Field(Lines[I], 1);
        Item.FormName := Field(Lines[I], 2);
        Item.UnnamedIndex := StrToIntDef(Field(Lines[I], 3), -1);
        Item.Field := Field(Lines[I], 4);
        Objects.Add(Item);
      end
      else if (Field(Lines[I], 0) = 'property') and (Item <> nil) then
        Item.Properties.Add(Field(Lines[I], 1));
  finally
    Lines.Free;
  end;
end;

{ The form's object: by name, or the n-th object stored without one. }
function FindInForm(Form: TComponent; Item: TProbeObject): TObject;
var
  I, Unnamed: Integer;
begin
  if Item.Key = '(root)' then
    Exit(Form);
  if Item.FormName <> '' then
    Exit(Form.FindComponent(Item.FormName));
  Unnamed := 0;
  for I := 0 to Form.ComponentCount - 1 do
    if Form.Components[I].Name = '' then
    begin
      if Unnamed = Item.UnnamedIndex then
        Exit(Form.Components[I]);
      Inc(Unnamed);
    end;
  Result := nil;
end;

{ The component's object: through its field, which is where the component's own code reaches it. }
function FindInComponent(Component: TComponent; Item: TProbeObject): TObject;
var
  Address: Pointer;
begin
  if Item.Key = '(root)' then
    Exit(Component);
  Result := nil;
  if Item.Field = '' then
    Exit;
  Address := Component.FieldAddress(Item.Field);
  if Address <> nil then
    Result := TObject(Address^);
end;

procedure DumpValue(Writer: TProbeWriter; const Key, Name: string; Instance: TObject;
  Info: PPropInfo; Depth: Integer); forward;

{ Every published property of an object that a collection item or a nested object holds. }
procedure DumpPublished(Writer: TProbeWriter; const Key, Prefix: string; Instance: TObject;
  Depth: Integer);
var
  List: PPropList;
  Count, I: Integer;
begin
  if Depth > 4 then
    Exit;
  Count := GetPropList(Instance, List);
  try
    for I := 0 to Count - 1 do
      DumpValue(Writer, Key, Prefix + '.' + List^[I]^.Name, Instance, List^[I], Depth + 1);
  finally
    FreeMem(List);
  end;
end;

procedure DumpTreeNodes(Writer: TProbeWriter; const Key, Name: string; Nodes: TTreeNodes);
var
  I: Integer;
begin
  Writer.Add(Key, Name + '.Count', IntToStr(Nodes.Count));
  for I := 0 to Nodes.Count - 1 do
    Writer.Add(Key, Name + '[' + IntToStr(I) + ']',
      IntToStr(Nodes[I].Level) + ' ' + Nodes[I].Text);
end;

procedure DumpListItems(Writer: TProbeWriter; const Key, Name: string; Items: TListItems);
var
  I: Integer;
begin
  Writer.Add(Key, Name + '.Count', IntToStr(Items.Count));
  for I := 0 to Items.Count - 1 do
    Writer.Add(Key, Name + '[' + IntToStr(I) + ']',
      Items[I].Caption + #10 + Items[I].SubItems.Text);
end;

procedure DumpObject(Writer: TProbeWriter; const Key, Name: string; Obj: TObject;
  Depth: Integer);
var
  I: Integer;
  Collection: TCollection;
begin
  if Obj = nil then
    Writer.Add(Key, Name, 'nil')
  else if Obj is TComponent then
    Writer.Add(Key, Name, Writer.KeyOf(Obj))
  else if Obj is TStrings then
    Writer.Add(Key, Name, TStrings(Obj).Text)
  else if Obj is TCollection then
  begin
    Collection := TCollection(Obj);
    Writer.Add(Key, Name + '.Count', IntToStr(Collection.Count));
    for I := 0 to Collection.Count - 1 do
      DumpPublished(Writer, Key, Name + '[' + IntToStr(I) + ']', Collection.Items[I], Depth);
  end
  else if Obj is TTreeNodes then
  begin
    DumpTreeNodes(Writer, Key, Name, TTreeNodes(Obj));
    Writer.Add(Key, Name + '.(binary)', BinaryText(TPersistent(Obj)));
  end
  else if Obj is TListItems then
  begin
    DumpListItems(Writer, Key, Name, TListItems(Obj));
    Writer.Add(Key, Name + '.(binary)', BinaryText(TPersistent(Obj)));
  end
  else if (Obj is TGraphic) or (Obj is TPicture) then
    Writer.Add(Key, Name, Obj.ClassName + ' ' + BinaryText(TPersistent(Obj)))
  else if Depth > 0 then
    DumpPublished(Writer, Key, Name, Obj, Depth)
  else
    Writer.Add(Key, Name, '(' + Obj.ClassName + ')');
end;

procedure DumpValue(Writer: TProbeWriter; const Key, Name: string; Instance: TObject;
  Info: PPropInfo; Depth: Integer);
var
  Text: string;
begin
  try
    if Info^.PropType^.Kind = tkClass then
    begin
      DumpObject(Writer, Key, Name, GetObjectProp(Instance, Info), Depth);
      Exit;
    end;
    Text := ValueText(Instance, Info);
  except
    on E: Exception do
      Text := '(raises ' + E.ClassName + ': ' + E.Message + ')';
  end;
  Writer.Add(Key, Name, Text);
end;

{ A property by its path: Font.Name is the property Name of the object in Font. }
procedure DumpPath(Writer: TProbeWriter; const Key, Path: string; Instance: TObject);
var
  Rest, Part: string;
  P: Integer;
  Info: PPropInfo;
begin
  Rest := Path;
  P := Pos('.', Rest);
  while P > 0 do
  begin
    Part := Copy(Rest, 1, P - 1);
    Delete(Rest, 1, P);
    Info := GetPropInfo(Instance, Part);
    if (Info = nil) or (Info^.PropType^.Kind <> tkClass) then
    begin
      Writer.Add(Key, Path, '(absent)');
      Exit;
    end;
    Instance := GetObjectProp(Instance, Info);
    if Instance = nil then
    begin
      Writer.Add(Key, Path, 'nil');
      Exit;
    end;
    P := Pos('.', Rest);
  end;
  Info := GetPropInfo(Instance, Rest);
  if Info = nil then
    Writer.Add(Key, Path, '(absent)')
  else
    DumpValue(Writer, Key, Path, Instance, Info, 0);
end;

function ParentOf(Obj: TObject): TObject;
begin
  Result := nil;
  if Obj is TComponent then
    Result := TComponent(Obj).GetParentComponent;
end;

procedure DumpSide(Writer: TProbeWriter);
var
  I, J: Integer;
  Item: TProbeObject;
  Obj: TObject;
begin
  for I := 0 to Writer.Objects.Count - 1 do
  begin
    Item := TProbeObject(Writer.Objects[I]);
    Obj := Writer.Found[I];
    if Obj = nil then
    begin
      Writer.Add(Item.Key, '(class)', '(missing)');
      Continue;
    end;
    Writer.Add(Item.Key, '(class)', Obj.ClassName);
    if Obj is TComponent then
      Writer.Add(Item.Key, '(name)', TComponent(Obj).Name);
    { What the unit's code reaches by name, as handlers may. }
    if (Item.FormName <> '') and (Item.Key <> '(root)') then
      Writer.Add(Item.Key, '(found by name)',
        BoolToStr(Writer.Root.FindComponent(Item.FormName) = Obj, True));
    if Item.Key <> '(root)' then
      if ParentOf(Obj) = nil then
        Writer.Add(Item.Key, '(parent)', '-')
      else
        Writer.Add(Item.Key, '(parent)', Writer.KeyOf(ParentOf(Obj)));
    for J := 0 to Item.Properties.Count - 1 do
      DumpPath(Writer, Item.Key, Item.Properties[J], Obj);
    { What an object stores of itself in binary form, which no property shows (an image list's
      images); the form's icon is no panel's. }
    if (Item.Key <> '(root)') and (Obj is TPersistent) then
      Writer.Add(Item.Key, '(binary)', BinaryText(TPersistent(Obj)));
  end;
end;

{ The classes of a class's published fields, for the form's reader to find: a stream inherited
  from a form the samples lack names classes its designer unit does not declare, which the
  generated component declares. }
procedure RegisterFieldClasses(AClass: TClass);
var
  Table: PVmtFieldTable;
  I: Integer;
begin
  while AClass <> nil do
  begin
    Table := PVmtFieldTable(PPointer(PByte(AClass) + vmtFieldTable)^);
    if (Table <> nil) and (Table^.ClassTab <> nil) then
      for I := 0 to Table^.ClassTab^.Count - 1 do
        if Table^.ClassTab^.ClassRef[I]^.InheritsFrom(TPersistent) then
          RegisterClass(TPersistentClass(Table^.ClassTab^.ClassRef[I]^));
    AClass := AClass.ClassParent;
  end;
end;

procedure RunProbe(FormClass: TFormClass; ComponentClass: TComponentClass);
var
  Objects: TList;
  Output: TStringList;
  FormSide, ComponentSide: TProbeWriter;
  Form, Host: TForm;
  Component: TComponent;
  I: Integer;
begin
  Objects := TList.Create;
  Output := TStringList.Create;
  ReadProbe(ParamStr(1), Objects);
  Application.Initialize;
  FormSide := TProbeWriter.Create;
  ComponentSide := TProbeWriter.Create;
  FormSide.Output := Output;
  FormSide.Side := 'form';
  FormSide.Objects := Objects;
  ComponentSide.Output := Output;
  ComponentSide.Side := 'component';
  ComponentSide.Objects := Objects;

  RegisterFieldClasses(ComponentClass);
  Form := nil;
  Application.OnException := FormSide.HandleException;
  try
    Form := FormClass.Create(Application);
    Form.Show;
    Settle;
  except
    on E: Exception do
      FormSide.HandleException(nil, E);
  end;

  Component := nil;
  Application.OnException := ComponentSide.HandleException;
  try
    Host := TForm.CreateNew(Application);
    { The form's client size as the LCL made it, which the stored sizes do not always give. }
    if Form <> nil then
    begin
      ClientWidth := Form.ClientWidth;
      ClientHeight := Form.ClientHeight;
    end;
    Host.SetBounds(20, 20, ClientWidth, ClientHeight);
    Host.ClientWidth := ClientWidth;
    Host.ClientHeight := ClientHeight;
    Component := ComponentClass.Create(Host);
    TControl(Component).Parent := Host;
    Host.Show;
    Settle;
  except
    on E: Exception do
      ComponentSide.HandleException(nil, E);
  end;
  Application.OnException := nil;

  SetLength(FormSide.Found, Objects.Count);
  SetLength(ComponentSide.Found, Objects.Count);
  for I := 0 to Objects.Count - 1 do
  begin
    FormSide.Found[I] := nil;
    ComponentSide.Found[I] := nil;
    if Form <> nil then
      FormSide.Found[I] := FindInForm(Form, TProbeObject(Objects[I]));
    if Component <> nil then
      ComponentSide.Found[I] := FindInComponent(Component, TProbeObject(Objects[I]));
  end;
  FormSide.Root := Form;
  ComponentSide.Root := Component;
  if Form <> nil then
    DumpSide(FormSide);
  if Component <> nil then
    DumpSide(ComponentSide);
  Output.SaveToFile(ParamStr(2));
end;

initialization
  LRSObjectReaderClass := TDelphiStreamReader;
  { What the LCL lacks: MDI, and tabs drawn by the program or highlighted. }
  RegisterPropertyToSkip(TForm, 'WindowMenu', '', '');
  RegisterPropertyToSkip(TPageControl, 'OnDrawTab', '', '');
  RegisterPropertyToSkip(TTabSheet, 'Highlighted', '', '');
end.
