inherited ChildForm: TChildForm
  Caption = 'Inherited'
  ClientHeight = 120
  ClientWidth = 240
  inherited OkButton: TButton
    Caption = 'Fine'
  end
  object Note: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 13
    Caption = 'a label'
  end
  object Level: TTrackBar
    Left = 8
    Top = 40
    Width = 150
    Height = 33
    TabOrder = 1
  end
end
