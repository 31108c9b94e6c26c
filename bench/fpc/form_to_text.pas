{ The reference for reading a binary form: Free Pascal's own reader writing the form's text
  dump. The form is read whole into memory and the text is written in one piece, so that file
  access costs it no more than it costs panelwright-cli. }
program FormToText;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils;

procedure Convert(const BinaryName, TextName: string);
var
  Input, Output: TMemoryStream;
begin
  Input := TMemoryStream.Create;
  Output := TMemoryStream.Create;
  try
    Input.LoadFromFile(BinaryName);
    ObjectBinaryToText(Input, Output);
    Output.SaveToFile(TextName);
  finally
    Output.Free;
    Input.Free;
  end;
end;

begin
  if ParamCount <> 2 then
  begin
    WriteLn(StdErr, 'usage: form_to_text BINARY-FORM TEXT-FILE');
    Halt(2);
  end;
  try
    Convert(ParamStr(1), ParamStr(2));
  except
    on E: Exception do
    begin
      WriteLn(StdErr, ParamStr(1), ': ', E.Message);
      Halt(1);
    end;
  end;
end.
