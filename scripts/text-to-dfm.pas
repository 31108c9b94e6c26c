{ Turns a text form into the binary form file that the form designer keeps on disk: a
  resource header named after the form's class, then the form stream. }
program TextToDfm;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils;

{ The top object's class name, read from the stream's first header. }
function TopClassName(Stream: TMemoryStream): string;
var
  Bytes: PByte;
  Start: Integer;
begin
  Bytes := Stream.Memory;
  Start := 4;
  if (Stream.Size > Start) and (Bytes[Start] >= $F0) then
    raise Exception.Create('the top object is inherited; write it as a plain object');
  if Stream.Size <= Start + Bytes[Start] then
    raise Exception.Create('the stream holds no object');
  SetLength(Result, Bytes[Start]);
  Move(Bytes[Start + 1], Result[1], Length(Result));
end;

procedure Convert(const TextName, BinaryName: string);
var
  Source: TFileStream;
  Stream: TMemoryStream;
  Output: TFileStream;
  Fixup: Longint;
begin
  Stream := TMemoryStream.Create;
  try
    Source := TFileStream.Create(TextName, fmOpenRead or fmShareDenyWrite);
    try
      ObjectTextToBinary(Source, Stream);
    finally
      Source.Free;
    end;
    Output := TFileStream.Create(BinaryName, fmCreate);
    try
      Output.WriteResourceHeader(UpperCase(TopClassName(Stream)), Fixup);
      Output.CopyFrom(Stream, 0);
      Output.FixupResourceHeader(Fixup);
    finally
      Output.Free;
    end;
  finally
    Stream.Free;
  end;
end;

begin
  if ParamCount <> 2 then
  begin
    WriteLn(StdErr, 'usage: text-to-dfm TEXT-FORM BINARY-FORM');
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
