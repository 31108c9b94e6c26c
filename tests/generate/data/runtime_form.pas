unit runtime_form;

interface

uses
  SysUtils, Classes, Graphics, Controls, Forms, StdCtrls, ExtCtrls, Buttons, ComCtrls,
  DBGrids;

type
  TRuntimeForm = class(TForm)
    OuterPanel: TPanel;
    InnerPanel: TPanel;
    Choice: TRadioGroup;
    GoButton: TBitBtn;
    Level: TTrackBar;
    Notes: TMemo;
    CountLabel: TLabel;
    Kinds: TComboBox;
    Grid: TDBGrid;
    procedure FormClick(Sender: TObject);
    procedure NotesChange(Sender: TObject);
  private
    { Private declarations }
  public
    { Public declarations }
  end;

var
  RuntimeForm: TRuntimeForm;

implementation

{$R *.dfm}

procedure TRuntimeForm.FormClick(Sender: TObject);
begin
  Choice.ItemIndex := 0;
end;

procedure TRuntimeForm.NotesChange(Sender: TObject);
begin
  CountLabel.Caption := IntToStr(Notes.Lines.Count) + ' lines';
end;

end.
