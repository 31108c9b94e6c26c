#pragma once
// Builds large, realistic forms in memory for benchmarks: nested panels holding buttons,
// labels, edits, memos with lines, list boxes and header controls with sections, each with
// a few properties. The same form can be written as a binary stream or as a text form; its
// texts may be plain ASCII or go beyond it as Unicode designers and older ones store them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/utf8.h"
#include "scan/stream_builder.h"

namespace pw::bench {

// How a binary stream holds a string beyond ASCII: a wide or UTF-8 string as Unicode designers
// write them, or bytes of Windows-1252 as older ones do.
enum class Stored { Ansi, Wide, Utf8 };

struct FactoryProperty {
  enum class Kind { Integer, String, Ident, Boolean, Set, Strings, Collection };
  std::string name;
  Kind kind = Kind::Integer;
  Stored stored = Stored::Ansi;                      // String
  std::int64_t number = 0;                           // Integer, Boolean
  std::string text;                                  // String, Ident
  std::vector<std::string> items;                    // Set members, Strings lines
  std::vector<std::vector<FactoryProperty>> entries;  // Collection items
};

struct FactoryObject {
  std::string className;
  std::string name;
  std::vector<FactoryProperty> props;
  std::vector<std::unique_ptr<FactoryObject>> children;
};

namespace detail {

inline FactoryProperty Int(std::string name, std::int64_t v) {
  FactoryProperty p;
  p.name = std::move(name);
  p.number = v;
  return p;
}
inline FactoryProperty Text(std::string name, FactoryProperty::Kind kind, std::string v) {
  FactoryProperty p;
  p.name = std::move(name);
  p.kind = kind;
  p.text = std::move(v);
  return p;
}
inline FactoryProperty Items(std::string name, FactoryProperty::Kind kind,
                             std::vector<std::string> items) {
  FactoryProperty p;
  p.name = std::move(name);
  p.kind = kind;
  p.items = std::move(items);
  return p;
}

inline void Bounds(FactoryObject& o, int i) {
  o.props.push_back(Int("Left", 8 + i % 300));
  o.props.push_back(Int("Top", 8 + (i * 7) % 400));
  o.props.push_back(Int("Width", 75 + i % 100));
  o.props.push_back(Int("Height", 25 + i % 50));
}

inline FactoryProperty StoredText(std::string name, Stored stored, std::string v) {
  FactoryProperty p = Text(std::move(name), FactoryProperty::Kind::String, std::move(v));
  p.stored = stored;
  return p;
}

// The i-th leaf control: the kinds take turns. Beyond ASCII, a button's caption is a wide
// string, a label's UTF-8 and an edit's text Windows-1252.
inline std::unique_ptr<FactoryObject> Control(int i, bool beyondAscii) {
  using K = FactoryProperty::Kind;
  auto o = std::make_unique<FactoryObject>();
  std::string n = std::to_string(i);
  Bounds(*o, i);
  switch (i % 6) {
    case 0:
      o->className = "TButton", o->name = "Button" + n;
      o->props.push_back(beyondAscii ? StoredText("Caption", Stored::Wide, "\u6309\u94AE " + n)
                                     : Text("Caption", K::String, "Button " + n));
      o->props.push_back(Int("TabOrder", i % 20));
      o->props.push_back(Text("OnClick", K::Ident, "Button" + n + "Click"));
      break;
    case 1:
      o->className = "TLabel", o->name = "Label" + n;
      o->props.push_back(
          beyondAscii ? StoredText("Caption", Stored::Utf8, "\u041C\u0435\u0442\u043A\u0430 " + n)
                      : Text("Caption", K::String, "Label's text " + n));
      o->props.push_back(Text("Font.Color", K::Ident, "clWindowText"));
      o->props.push_back(Items("Font.Style", K::Set, {"fsBold"}));
      break;
    case 2:
      o->className = "TEdit", o->name = "Edit" + n;
      o->props.push_back(beyondAscii ? StoredText("Text", Stored::Ansi, "Caf\u00E9 " + n)
                                     : Text("Text", K::String, "Edit " + n));
      o->props.push_back(Int("TabOrder", i % 20));
      break;
    case 3:
      o->className = "TMemo", o->name = "Memo" + n;
      o->props.push_back(Items("Lines.Strings", K::Strings, {"First line", "Second line", ""}));
      o->props.push_back(Text("ScrollBars", K::Ident, "ssVertical"));
      break;
    case 4:
      o->className = "TCheckBox", o->name = "CheckBox" + n;
      o->props.push_back(Text("Caption", K::String, "Check " + n));
      o->props.push_back(Int("Checked", 1));
      o->props.back().kind = K::Boolean;
      break;
    default: {
      o->className = "THeaderControl", o->name = "Header" + n;
      FactoryProperty sections;
      sections.name = "Sections";
      sections.kind = K::Collection;
      for (int s = 0; s < 3; ++s)
        sections.entries.push_back({Text("Text", K::String, "Column " + std::to_string(s)),
                                    Int("Width", 60 + 10 * s)});
      o->props.push_back(std::move(sections));
      break;
    }
  }
  return o;
}

inline std::unique_ptr<FactoryObject> Panel(int i) {
  using K = FactoryProperty::Kind;
  auto o = std::make_unique<FactoryObject>();
  o->className = "TPanel";
  o->name = "Panel" + std::to_string(i);
  Bounds(*o, i);
  o->props.push_back(Text("Caption", K::String, ""));
  o->props.push_back(Text("Color", K::Ident, "clBtnFace"));
  o->props.push_back(Text("BevelOuter", K::Ident, "bvNone"));
  o->props.push_back(Int("TabOrder", i % 20));
  return o;
}

inline void WriteBinary(test::StreamBuilder& s, const FactoryProperty& p) {
  using K = FactoryProperty::Kind;
  s.Name(p.name);
  switch (p.kind) {
    case K::Integer:
      s.Integer(p.number);
      break;
    case K::String:
      if (p.stored == Stored::Wide)
        s.WideString(Utf8ToUtf16(p.text));
      else if (p.stored == Stored::Utf8)
        s.Utf8String(p.text);
      else
        s.String(*CodePage(1252).Encode(p.text));
      break;
    case K::Ident:
      s.Ident(p.text);
      break;
    case K::Boolean:
      p.number ? s.True() : s.False();
      break;
    case K::Set:
      s.Byte(11);
      for (const std::string& m : p.items) s.Short(m);
      s.End();
      break;
    case K::Strings:
      s.List();
      for (const std::string& line : p.items) s.String(line);
      s.End();
      break;
    case K::Collection:
      s.Collection();
      for (const std::vector<FactoryProperty>& item : p.entries) {
        s.Item();
        for (const FactoryProperty& e : item) WriteBinary(s, e);
        s.End();
      }
      s.End();
      break;
  }
}

inline void WriteBinary(test::StreamBuilder& s, const FactoryObject& o) {
  s.Object(o.className, o.name);
  for (const FactoryProperty& p : o.props) WriteBinary(s, p);
  s.End();
  for (const auto& child : o.children) WriteBinary(s, *child);
  s.End();
}

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

inline void WriteText(std::string& out, const FactoryProperty& p, const std::string& indent) {
  using K = FactoryProperty::Kind;
  out += indent + p.name + " = ";
  switch (p.kind) {
    case K::Integer:
      out += std::to_string(p.number) + "\r\n";
      break;
    case K::String:
      out += Quoted(p.text) + "\r\n";
      break;
    case K::Ident:
      out += p.text + "\r\n";
      break;
    case K::Boolean:
      out += p.number ? "True\r\n" : "False\r\n";
      break;
    case K::Set: {
      out += "[";
      for (std::size_t i = 0; i < p.items.size(); ++i) out += (i ? ", " : "") + p.items[i];
      out += "]\r\n";
      break;
    }
    case K::Strings:
      out += "(";
      for (const std::string& line : p.items) out += "\r\n" + indent + "  " + Quoted(line);
      out += ")\r\n";
      break;
    case K::Collection:
      out += "<";
      for (const std::vector<FactoryProperty>& item : p.entries) {
        out += "\r\n" + indent + "  item\r\n";
        for (const FactoryProperty& e : item) WriteText(out, e, indent + "    ");
        out += indent + "  end";
      }
      out += ">\r\n";
      break;
  }
}

inline void WriteText(std::string& out, const FactoryObject& o, const std::string& indent) {
  out += indent + "object " + o.name + ": " + o.className + "\r\n";
  for (const FactoryProperty& p : o.props) WriteText(out, p, indent + "  ");
  for (const auto& child : o.children) WriteText(out, *child, indent + "  ");
  out += indent + "end\r\n";
}

}  // namespace detail

// A form of exactly objectCount objects (the form itself included, at least 1): panels in
// groups nested up to four deep, each panel holding a handful of controls.
inline std::unique_ptr<FactoryObject> MakeForm(int objectCount, bool beyondAscii = false) {
  using K = FactoryProperty::Kind;
  auto form = std::make_unique<FactoryObject>();
  form->className = "TBenchForm";
  form->name = "BenchForm";
  detail::Bounds(*form, 0);
  form->props.push_back(detail::Text("Caption", K::String, "Benchmark form"));
  form->props.push_back(detail::Text("Font.Name", K::String, "MS Sans Serif"));
  form->props.push_back(detail::Items("Font.Style", K::Set, {}));
  form->props.push_back(detail::Int("PixelsPerInch", 96));

  std::vector<FactoryObject*> open{form.get()};  // the containers being filled
  for (int i = 1; i < objectCount; ++i) {
    FactoryObject* parent = open.back();
    if (i % 8 == 1) {
      // A new panel: one level deeper, or back to the form after four levels.
      if (open.size() > 4) open.erase(open.begin() + 1, open.end()), parent = open.back();
      parent->children.push_back(detail::Panel(i));
      open.push_back(parent->children.back().get());
    } else {
      parent->children.push_back(detail::Control(i, beyondAscii));
    }
  }
  return form;
}

inline std::string ToBinary(const FactoryObject& form) {
  test::StreamBuilder s;
  s.Signature();
  detail::WriteBinary(s, form);
  return s.Str();
}

inline std::string ToText(const FactoryObject& form) {
  std::string out;
  detail::WriteText(out, form, "");
  return out;
}

}  // namespace pw::bench
