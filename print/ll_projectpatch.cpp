// Project patching through the layout's own structure: project parameters,
// letterhead lines and trailer tables, edited on the project tree of the
// work file and written back whole.
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "platform/report/rpt_project.h"
#include "platform/tools/resstr.h"
#include "print/c_listlabel.h"
#include "print/c_ll_io.h"

namespace {

constexpr const char* kFirstLine = "1.Kopfzeile f\xFCr Adressdaten";
constexpr const char* kSecondLine = "2.Kopfzeile f\xFCr Adressdaten";

// The project of a stored layout (read through a store of its own); false
// when it cannot be read.
bool ReadSource(std::int32_t kind, const String& query, const String& layout, rpt_Project* project) {
  c_LL_IO store(kind);
  if (store.ReadLayoutBlob(query, layout, cv2_szCdbCountry, cv2_szCdbLanguage) != RC_OK) return false;
  std::string error;
  return rpt_LoadProject(store.GetMainFilePath().Std(), project, &error) == 0;
}

// The data lines of the first table of a project (none when it has none).
std::vector<const rpt_Node*> FirstTableLines(const rpt_Project& project) {
  const rpt_Node* table = project.FindBlock("Table");
  const rpt_Node* body = table != nullptr ? table->FindBlock("Body") : nullptr;
  return body != nullptr ? body->Blocks("Line") : std::vector<const rpt_Node*>();
}

// A table line of the columns of the source line, named and conditioned.
rpt_Node MakeLine(const std::string& name, const std::string& condition, const rpt_Node* columnsFrom) {
  rpt_Node line = rpt_Node::Block("Line");
  line.Set("Identifier", name);
  rpt_Node columns = rpt_Node::Block("Columns");
  if (const rpt_Node* source = columnsFrom != nullptr ? columnsFrom->FindBlock("Columns") : nullptr)
    for (const rpt_Node* column : source->Blocks("Column")) columns.children.push_back(*column);
  line.children.push_back(std::move(columns));
  rpt_Node options = rpt_Node::Block("Options");
  options.Set("LCondition", condition);
  line.children.push_back(std::move(options));
  return line;
}

}  // namespace

bool c_ListLabel::SetProjectParameters(bool existing, const String& projectFile) {
  rpt_Project project;
  std::string error;
  if (existing && rpt_LoadProject(projectFile.Std(), &project, &error) != 0) return false;
  rpt_Node* head = project.FindBlock("Project");
  if (head == nullptr) {
    rpt_Node made = rpt_Node::Block("Project");
    made.Set("Type", m_nProjectType == 1 ? "Label" : m_nProjectType == 3 ? "Card" : "List");
    project.nodes.insert(project.nodes.begin(), made);
    head = &project.nodes.front();
  }
  if (head->Get("CVII.Query") == m_sQuery.Std() && head->Get("CVII.Layout") == m_sLayout.Std()) return true;
  head->Set("Description", m_sLayout.Std());
  head->Set("CVII.Query", m_sQuery.Std());
  head->Set("CVII.Layout", m_sLayout.Std());
  return rpt_SaveProject(projectFile.Std(), project, &error) == 0;
}

bool c_ListLabel::InsertBriefkopf(const String& projectFile) {
  rpt_Project source;
  if (!ReadSource(m_nProjectType, m_sLetterheadQuery, m_sLetterheadLayout, &source)) return true;
  const std::vector<const rpt_Node*> lines = FirstTableLines(source);
  rpt_Project project;
  std::string error;
  if (rpt_LoadProject(projectFile.Std(), &project, &error) != 0) return false;
  const std::string first = res_String(4977, m_bRepairNaming ? 216 : 215);
  const rpt_Node top = MakeLine(kFirstLine, "Page()=1 AND " + first + "=True", lines.size() > 0 ? lines[0] : nullptr);
  const rpt_Node next = MakeLine(kSecondLine, "Page()<>1 AND " + first + "=True", lines.size() > 1 ? lines[1] : nullptr);
  for (rpt_Node& table : project.nodes) {
    if (table.kind != rpt_Node::Kind::Block || table.key != "Table") continue;
    const char* part = table.Get("TableID") == "LLStaticTable" ? "Body" : "Header";
    rpt_Node* target = table.FindBlock(part);
    if (target == nullptr) {
      table.children.push_back(rpt_Node::Block(part));
      target = &table.children.back();
    }
    target->children.insert(target->children.begin(), {top, next});
  }
  return rpt_SaveProject(projectFile.Std(), project, &error) == 0;
}

bool c_ListLabel::InsertNachsatz(const String& projectFile, const t_LLTrailer& trailer) {
  rpt_Project source;
  if (!ReadSource(m_nProjectType, trailer.query, trailer.layout, &source)) return true;
  const std::vector<const rpt_Node*> lines = FirstTableLines(source);
  const rpt_Node* sourceTable = source.FindBlock("Table");
  rpt_Project project;
  std::string error;
  if (rpt_LoadProject(projectFile.Std(), &project, &error) != 0) return false;
  std::vector<rpt_Node*> tables;
  for (rpt_Node& node : project.nodes)
    if (node.kind == rpt_Node::Kind::Block && node.key == "Table") tables.push_back(&node);
  // Every table named like the trailer item hands its follower over to the
  // trailer; an item without a follower has no placeholder and is skipped.
  for (std::size_t t = 0; t + 1 < tables.size(); ++t) {
    if (tables[t]->Get("Name") != trailer.item.Std()) continue;
    rpt_Node& placeholder = *tables[t + 1];
    placeholder.Set("Name", "Nachsatz");
    if (sourceTable != nullptr)
      for (const char* key : {"DefaultFont/Default", "DefaultFont/FaceName", "DefaultFont/Size"})
        if (const std::string* v = sourceTable->Find(key)) placeholder.Set(key, *v);
    rpt_Node* body = placeholder.FindBlock("Body");
    if (body == nullptr) {
      placeholder.children.push_back(rpt_Node::Block("Body"));
      body = &placeholder.children.back();
    }
    body->children.clear();
    rpt_Node line = MakeLine("Nachsatz", "True", lines.empty() ? nullptr : lines[0]);
    // Only the trailer's text: its first column.
    rpt_Node* columns = line.FindBlock("Columns");
    if (columns->children.size() > 1) columns->children.resize(1);
    body->children.push_back(std::move(line));
  }
  return rpt_SaveProject(projectFile.Std(), project, &error) == 0;
}
