unit gb2312_form;

{ 关于对话框：医院信息系统 }

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls;

type
  TGbForm = class(TForm)
    ProductName: TLabel;
    Notes: TMemo;
  private
  public
  end;

var
  GbForm: TGbForm;

implementation

{$R *.dfm}

end.
