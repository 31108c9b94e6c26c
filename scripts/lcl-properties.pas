{ Lists the published properties of the LCL's classes as a form stream names them, read from
  the classes' own RTTI: for each class name read from standard input, one line per property,
  "property Class.Name=Type", with the properties of a persistent sub-object (Font,
  Constraints ...) or of a component of its own (a labelled edit's label) under its name
  (Font.Name=TFontName), or "absent Class" when the LCL has no such class. Events show their
  method type. Other lines are the LCL's own messages. Used by the test that holds the class
  file against the LCL. }
program LclProperties;

{$mode objfpc}{$H+}

uses
  Interfaces, Classes, SysUtils, TypInfo, Controls, Forms, StdCtrls, ExtCtrls, ComCtrls,
  Buttons, Grids, Menus, Dialogs, ExtDlgs, Spin, MaskEdit, CheckLst, Calendar, ColorBox,
  ValEdit, ActnList, StdActns, ImgList, EditBtn, ComboEx, FileCtrl, ShellCtrls, DB, DBCtrls,
  DBGrids, Graphics, PopupNotifier, ButtonPanel, PairSplitter, CustomTimer, ToolWin, Arrow,
  CalendarPopup;

const
  // Sub-objects nest only so deep (Font in EditLabel in a labelled edit ...).
  DeepestPrefix = 4;

function KnownClasses: TFPList;
begin
  Result := TFPList.Create;
  Result.Add(TForm); Result.Add(TFrame); Result.Add(TDataModule);
  Result.Add(TButton); Result.Add(TBitBtn); Result.Add(TSpeedButton); Result.Add(TLabel);
  Result.Add(TStaticText); Result.Add(TEdit); Result.Add(TMaskEdit); Result.Add(TLabeledEdit);
  Result.Add(TSpinEdit); Result.Add(TFloatSpinEdit); Result.Add(TMemo); Result.Add(TCheckBox);
  Result.Add(TRadioButton); Result.Add(TListBox); Result.Add(TCheckListBox);
  Result.Add(TComboBox); Result.Add(TComboBoxEx); Result.Add(TGroupBox);
  Result.Add(TRadioGroup); Result.Add(TCheckGroup); Result.Add(TScrollBox); Result.Add(TPanel);
  Result.Add(TImage); Result.Add(TPaintBox); Result.Add(TShape); Result.Add(TBevel);
  Result.Add(TSplitter); Result.Add(TScrollBar); Result.Add(TStringGrid); Result.Add(TDrawGrid);
  Result.Add(THeaderControl); Result.Add(TPageControl); Result.Add(TTabControl);
  Result.Add(TTabSheet); Result.Add(TNotebook); Result.Add(TPage); Result.Add(TStatusBar);
  Result.Add(TTreeView); Result.Add(TListView); Result.Add(TTrackBar); Result.Add(TProgressBar);
  Result.Add(TUpDown); Result.Add(TToolBar);
  Result.Add(TToolButton); Result.Add(TCoolBar); Result.Add(TControlBar);
  Result.Add(TFlowPanel); Result.Add(TCalendar); Result.Add(TColorBox);
  Result.Add(TColorListBox); Result.Add(TValueListEditor); Result.Add(TPaintBox);
  Result.Add(TButtonPanel); Result.Add(TPairSplitter); Result.Add(TArrow);
  Result.Add(TEditButton); Result.Add(TFileNameEdit); Result.Add(TDirectoryEdit);
  Result.Add(TDateEdit); Result.Add(TTimeEdit); Result.Add(TCalcEdit);
  Result.Add(TFileListBox); Result.Add(TFilterComboBox); Result.Add(TShellTreeView);
  Result.Add(TShellListView); Result.Add(TTimer); Result.Add(TIdleTimer);
  Result.Add(TMainMenu); Result.Add(TPopupMenu); Result.Add(TMenuItem);
  Result.Add(TOpenDialog); Result.Add(TSaveDialog); Result.Add(TSelectDirectoryDialog);
  Result.Add(TOpenPictureDialog); Result.Add(TSavePictureDialog); Result.Add(TColorDialog);
  Result.Add(TFontDialog); Result.Add(TFindDialog); Result.Add(TReplaceDialog);
  Result.Add(TCalculatorDialog); Result.Add(TCalendarDialog);
  Result.Add(TImageList); Result.Add(TActionList); Result.Add(TAction);
  Result.Add(TApplicationProperties); Result.Add(TPopupNotifier);
  Result.Add(TDataSource); Result.Add(TDBEdit); Result.Add(TDBMemo); Result.Add(TDBText);
  Result.Add(TDBCheckBox); Result.Add(TDBGrid); Result.Add(TDBNavigator);
  Result.Add(TDBComboBox); Result.Add(TDBListBox); Result.Add(TDBLookupComboBox);
  Result.Add(TDBLookupListBox); Result.Add(TDBRadioGroup); Result.Add(TDBImage);
  Result.Add(TStringField); Result.Add(TWideStringField); Result.Add(TIntegerField);
  Result.Add(TSmallintField); Result.Add(TWordField); Result.Add(TLargeintField);
  Result.Add(TAutoIncField); Result.Add(TFloatField); Result.Add(TCurrencyField);
  Result.Add(TBCDField); Result.Add(TBooleanField); Result.Add(TDateTimeField);
  Result.Add(TDateField); Result.Add(TTimeField); Result.Add(TBlobField);
  Result.Add(TMemoField); Result.Add(TGraphicField); Result.Add(TBytesField);
  Result.Add(TVarBytesField);
end;

// Whether a sub-object is written under the property's name as a whole (a list, a collection,
// a picture through its data) rather than property by property.
function WrittenWhole(AClass: TClass): Boolean;
begin
  if AClass.InheritsFrom(TStrings) or AClass.InheritsFrom(TCollection) then Exit(True);
  Result := GetPropList(AClass.ClassInfo, tkAny - [tkUnknown], nil, False) = 0;
end;

// Instance, when one could be made, tells which component-valued properties hold components
// of its own (a labelled edit's label), whose properties the stream writes under their name.
procedure ListProperties(const Prefix: string; AClass: TClass; Instance: TObject;
  Depth: Integer);
var
  Props: PPropList;
  Count, I: Integer;
  Info: PPropInfo;
  Sub: TClass;
  Value: TObject;
begin
  Count := GetPropList(AClass.ClassInfo, tkAny - [tkUnknown], nil, True);
  GetMem(Props, Count * SizeOf(Pointer));
  try
    GetPropList(AClass.ClassInfo, tkAny - [tkUnknown], Props, True);
    for I := 0 to Count - 1 do
    begin
      Info := Props^[I];
      if (Info^.PropType^.Kind = tkClass) and (Depth < DeepestPrefix) then
      begin
        Sub := GetTypeData(Info^.PropType)^.ClassType;
        Value := nil;
        if Instance <> nil then Value := GetObjectProp(Instance, Info);
        if Sub.InheritsFrom(TComponent) then
        begin
          if (Value is TComponent) and (csSubComponent in TComponent(Value).ComponentStyle) then
          begin
            ListProperties(Prefix + Info^.Name + '.', Value.ClassType, Value, Depth + 1);
            Continue;
          end;
        end
        else if Sub.InheritsFrom(TPersistent) and not WrittenWhole(Sub) then
        begin
          ListProperties(Prefix + Info^.Name + '.', Sub, Value, Depth + 1);
          Continue;
        end;
      end;
      WriteLn('property ', Prefix, Info^.Name, '=', Info^.PropType^.Name);
    end;
  finally
    FreeMem(Props);
  end;
end;

function NewInstance(AClass: TClass): TComponent;
begin
  Result := nil;
  if not AClass.InheritsFrom(TComponent) or AClass.InheritsFrom(TCustomForm) then Exit;
  try
    Result := TComponentClass(AClass).Create(nil);
  except
    Result := nil;
  end;
end;

var
  Known: TFPList;
  Name: string;
  I: Integer;
  Found: TClass;
  Instance: TComponent;
begin
  Known := KnownClasses;
  while not EOF(Input) do
  begin
    ReadLn(Name);
    Name := Trim(Name);
    if Name = '' then Continue;
    Found := nil;
    for I := 0 to Known.Count - 1 do
      if SameText(TClass(Known[I]).ClassName, Name) then Found := TClass(Known[I]);
    if Found = nil then
      WriteLn('absent ', Name)
    else
    begin
      Instance := NewInstance(Found);
      ListProperties(Found.ClassName + '.', Found, Instance, 0);
      Instance.Free;
    end;
  end;
  Known.Free;
end.
