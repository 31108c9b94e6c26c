object RuntimeForm: TRuntimeForm
  Left = 200
  Top = 120
  Caption = 'Run-time checks'
  ClientHeight = 300
  ClientWidth = 420
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OnClick = FormClick
  PixelsPerInch = 96
  TextHeight = 13
  object OuterPanel: TPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    Caption = 'Outer'
    TabOrder = 3
    object InnerPanel: TPanel
      Left = 16
      Top = 24
      Width = 120
      Height = 60
      TabOrder = 0
    end
  end
  object Choice: TRadioGroup
    Left = 216
    Top = 8
    Width = 196
    Height = 120
    Caption = 'Choice'
    ItemIndex = 1
    Items.Strings = (
      'First'
      'Second'
      'Third')
    TabOrder = 0
  end
  object GoButton: TBitBtn
    Left = 8
    Top = 136
    Width = 90
    Height = 28
    Caption = 'Go'
    Kind = bkOK
    TabOrder = 2
  end
  object Level: TTrackBar
    Left = 380
    Top = 136
    Width = 33
    Height = 150
    Orientation = trVertical
    TabOrder = 1
  end
  object Notes: TMemo
    Left = 8
    Top = 172
    Width = 200
    Height = 80
    Lines.Strings = (
      'one'
      'two')
    TabOrder = 5
    OnChange = NotesChange
  end
  object CountLabel: TLabel
    Left = 8
    Top = 260
    Width = 60
    Height = 13
    Caption = 'as stored'
  end
  object TLabel
    Left = 100
    Top = 260
    Width = 60
    Height = 13
    Caption = 'no name'
  end
  object Kinds: TComboBox
    Left = 216
    Top = 136
    Width = 150
    Height = 21
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      'small'
      'large')
    TabOrder = 4
  end
  object Grid: TDBGrid
    Left = 216
    Top = 172
    Width = 150
    Height = 100
    Columns = <
      item
        PickList.Strings = (
          'red'
          'green')
        Title.Caption = 'Colour'
        Width = 60
      end
      item
        Title.Caption = 'Size'
        Width = 40
      end>
    TabOrder = 6
  end
end
