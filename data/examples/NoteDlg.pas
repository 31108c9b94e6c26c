unit NoteDlg;

interface

uses
  SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls, ExtCtrls, ComCtrls;

type
  TNoteDialog = class(TForm)
    TopPanel: TPanel;
    TitleLabel: TLabel;
    TitleEdit: TEdit;
    UrgentCheck: TCheckBox;
    ColumnHeader: THeaderControl;
    NoteMemo: TMemo;
    ButtonPanel: TPanel;
    TopBevel: TBevel;
    CountLabel: TLabel;
    ClearButton: TButton;
    OkButton: TButton;
    CancelButton: TButton;
    procedure FormCreate(Sender: TObject);
    procedure NoteMemoChange(Sender: TObject);
    procedure ClearButtonClick(Sender: TObject);
  private
    { Private declarations }
  public
    { Public declarations }
  end;

var
  NoteDialog: TNoteDialog;

implementation

{$R *.dfm}

procedure TNoteDialog.FormCreate(Sender: TObject);
begin
  TitleEdit.MaxLength := 64;
end;

procedure TNoteDialog.NoteMemoChange(Sender: TObject);
begin
  CountLabel.Caption := Format('%d lines', [NoteMemo.Lines.Count]);
end;

procedure TNoteDialog.ClearButtonClick(Sender: TObject);
begin
  NoteMemo.Lines.Clear;
  TitleEdit.SetFocus;
end;

end.
