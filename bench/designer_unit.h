#pragma once
// The unit the form designer keeps beside a factory form: a field per object and a handler per
// OnClick, with empty bodies.

#include <functional>
#include <string>
#include <vector>

#include "form_factory.h"

namespace pw::bench {

inline void Visit(const FactoryObject& o, const std::function<void(const FactoryObject&)>& visit) {
  visit(o);
  for (const auto& child : o.children) Visit(*child, visit);
}

inline std::vector<std::string> DesignerUnit(const FactoryObject& form) {
  std::vector<std::string> fields;
  std::vector<std::string> handlers;
  Visit(form, [&](const FactoryObject& o) {
    if (&o == &form) return;
    fields.push_back("    " + o.name + ": " + o.className + ";");
    for (const auto& p : o.props)
      if (p.name == "OnClick") handlers.push_back(p.text);
  });
  std::vector<std::string> lines{"unit Bench;", "", "interface", "", "uses",
                                 "  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms,",
                                 "  Dialogs, StdCtrls, ExtCtrls, ComCtrls;", "", "type",
                                 "  TBenchForm = class(TForm)"};
  lines.insert(lines.end(), fields.begin(), fields.end());
  for (const std::string& h : handlers) lines.push_back("    procedure " + h + "(Sender: TObject);");
  for (const char* line : {"  private", "    { Private declarations }", "  public",
                           "    { Public declarations }", "  end;", "", "var",
                           "  BenchForm: TBenchForm;", "", "implementation", "", "{$R *.DFM}", ""})
    lines.push_back(line);
  for (const std::string& h : handlers) {
    lines.push_back("procedure TBenchForm." + h + "(Sender: TObject);");
    lines.push_back("begin");
    lines.push_back("end;");
    lines.push_back("");
  }
  lines.push_back("end.");
  return lines;
}

}  // namespace pw::bench
