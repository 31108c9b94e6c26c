unit inherited_form;

interface

uses
  Classes, Controls, Forms;

type
  { The controls live in the ancestor's unit, which names the units of their classes. }
  TChildForm = class(TForm)
  private
    { Private declarations }
  public
    { Public declarations }
  end;

var
  ChildForm: TChildForm;

implementation

uses
  ComCtrls;

{$R *.dfm}

end.
