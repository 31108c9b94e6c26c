{ What the probe programs share: the tab-separated records they read and write, a property's
  value as text, and letting the widgetset settle after a change. }
unit probe_text;

{$mode delphi}{$H+}

interface

uses
  TypInfo;

{ S with tabs, line ends and backslashes escaped, for one field of a record. }
function Escaped(const S: string): string;
{ The field of a tab-separated record at Index, counted from 0; empty past the last. }
function Field(const Line: string; Index: Integer): string;
{ The value of a published property that holds no object, as text; a method by its name. }
function ValueText(Instance: TObject; Info: PPropInfo): string;
{ Handles the messages a change left, for a while, so that what follows sees its result. }
procedure Settle;

implementation

uses
  SysUtils, Forms;

function Escaped(const S: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do
    case S[I] of
      '\': Result := Result + '\\';
      #9: Result := Result + '\t';
      #10: Result := Result + '\n';
      #13: Result := Result + '\r';
    else
      Result := Result + S[I];
    end;
end;

function Field(const Line: string; Index: Integer): string;
var
  Rest: string;
  P: Integer;
begin
  Rest := Line;
  while Index > 0 do
  begin
    P := Pos(#9, Rest);
    if P = 0 then
      Exit('');
    Delete(Rest, 1, P);
    Dec(Index);
  end;
  P := Pos(#9, Rest);
  if P > 0 then
    SetLength(Rest, P - 1);
  Result := Rest;
end;

function MethodText(const Method: TMethod): string;
begin
  if Method.Code = nil then
    Exit('');
  if Method.Data = nil then
    Exit('(method without object)');
  Result := TObject(Method.Data).MethodName(Method.Code);
  if Result = '' then
    Result := '(method of ' + TObject(Method.Data).ClassName + ')';
end;

function ValueText(Instance: TObject; Info: PPropInfo): string;
begin
  case Info^.PropType^.Kind of
    tkInteger, tkChar, tkWChar:
      Result := IntToStr(GetOrdProp(Instance, Info));
    tkInt64, tkQWord:
      Result := IntToStr(GetInt64Prop(Instance, Info));
    tkEnumeration, tkBool:
      Result := GetEnumProp(Instance, Info);
    tkSet:
      Result := GetSetProp(Instance, Info, True);
    tkFloat:
      Result := FloatToStr(GetFloatProp(Instance, Info));
    tkSString, tkLString, tkAString, tkUString, tkWString:
      Result := GetStrProp(Instance, Info);
    tkMethod:
      Result := MethodText(GetMethodProp(Instance, Info));
  else
    Result := '(kind ' + GetEnumName(TypeInfo(TTypeKind), Ord(Info^.PropType^.Kind)) + ')';
  end;
end;

procedure Settle;
var
  I: Integer;
begin
  for I := 1 to 20 do
  begin
    Application.ProcessMessages;
    Sleep(5);
  end;
end;

end.
