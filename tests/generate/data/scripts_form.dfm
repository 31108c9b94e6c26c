object ScriptsForm: TScriptsForm
  Left = 200
  Top = 120
  Caption = 'Déjà vu – ça coûte 5 €'
  ClientHeight = 240
  ClientWidth = 360
  Font.Charset = DEFAULT_CHARSET
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 120
    Height = 13
    Caption = 'Привет, мир'
  end
  object Label2: TLabel
    Left = 8
    Top = 28
    Width = 120
    Height = 13
    Caption = '中文和日本語のテキスト'
  end
  object Label3: TLabel
    Left = 8
    Top = 48
    Width = 120
    Height = 13
    Caption = 'G clef 𝄞, smile 😀'
  end
  object Edit1: TEdit
    Left = 8
    Top = 68
    Width = 121
    Height = 21
    TabOrder = 0
    Text = 'Ελληνικά'
  end
  object Memo1: TMemo
    Left = 8
    Top = 96
    Width = 185
    Height = 65
    Lines.Strings = (
      'Umlaute: äöü ß'
      'Строка'
      '行 😀')
    TabOrder = 1
  end
  object Button1: TButton
    Left = 200
    Top = 8
    Width = 75
    Height = 25
    Hint = 'Two'#13#10'lines: '#8470' 1'
    Caption = 'OK ✓'
    ShowHint = True
    TabOrder = 2
  end
end
