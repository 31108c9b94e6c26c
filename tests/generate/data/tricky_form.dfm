object Form1: TForm1
  Left = 200
  Top = 100
  Caption = 'Tricky {form}'
  ClientHeight = 240
  ClientWidth = 320
  Color = clBtnFace
  PopupMenu = PopupMenu1
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Name:'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 8
    Top = 24
    Width = 121
    TabOrder = 0
    Text = 'a{b'
    OnKeyPress = Edit1KeyPress
  end
  object PageControl1: TPageControl
    Left = 8
    Top = 56
    Width = 300
    Height = 150
    ActivePage = TabSheet2
    TabOrder = 1
    object TabSheet1: TTabSheet
      Caption = 'One'
      object Memo1: TMemo
        Left = 0
        Top = 0
        Lines.Strings = (
          'first'
          'it''s {second}'#9'tab'
          '')
        TabOrder = 0
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Two'
      object Header1: THeaderControl
        Left = 0
        Top = 0
        Width = 292
        Height = 17
        Sections = <
          item
            Alignment = taCenter
            Text = 'A'
            Width = 60
          end
          item
            Text = 'B'
            Width = 80
          end>
      end
    end
  end
  object PopupMenu1: TPopupMenu
    Left = 200
    Top = 8
    object Copy1: TMenuItem
      Caption = '&Copy'
      object Sub1: TMenuItem
        Caption = 'Sub'
      end
    end
  end
  object Timer1: TTimer
    Interval = 500
    Left = 240
    Top = 8
  end
end
