unit objfpc_form;

{$mode objfpc}{$H+}

interface

uses
  Classes, SysUtils, Forms, Controls, Graphics, Dialogs, StdCtrls;

type

  { TObjFpcForm }

  TObjFpcForm = class(TForm)
    GoButton: TButton;
    Notes: TMemo;
    procedure FormClick(Sender: TObject);
    procedure GoButtonClick(Sender: TObject);
    procedure NotesChange(Sender: TObject);
  private

  public

  end;

var
  ObjFpcForm: TObjFpcForm;

implementation

{$R *.lfm}

{ TObjFpcForm }

procedure TObjFpcForm.FormClick(Sender: TObject);
begin
  Notes.Clear;
end;

procedure TObjFpcForm.GoButtonClick(Sender: TObject);
begin
  Caption := Notes.Text;
end;

procedure TObjFpcForm.NotesChange(Sender: TObject);
begin
  GoButton.Enabled := Notes.Lines.Count > 0;
end;

end.
