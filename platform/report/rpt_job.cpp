#include "platform/report/rpt_job.h"

#include "platform/report/rpt_print.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr std::int32_t kVersionMajor = 1;
constexpr std::int32_t kVersionMinor = 0;

struct Job {
  std::int32_t language = 0;
  std::map<std::int32_t, std::int32_t> options;
  std::map<std::int32_t, std::string> optionTexts;
  std::vector<std::string> aliases;
  std::map<std::string, rpt_Value> variables;
  std::map<std::string, rpt_Value> fields;
  std::vector<rpt_Table> tables;
  std::vector<rpt_Relation> relations;
  std::set<std::string> projectNames;
};

std::map<std::int32_t, Job> g_jobs;
std::int32_t g_nextJob = 0;
bool g_debug = false;
std::int32_t g_dialogStyle = 0;

void Debug(const char* call, std::int32_t job, const std::string& a = {}, const std::string& b = {}) {
  if (g_debug) std::fprintf(stderr, "rpt: %s job %d %s %s\n", call, job, a.c_str(), b.c_str());
}

Job* Find(std::int32_t job) {
  const auto it = g_jobs.find(job);
  return it == g_jobs.end() ? nullptr : &it->second;
}

std::int32_t Define(std::map<std::string, rpt_Value> Job::*member, const char* call, std::int32_t job,
                    const std::string& name, const std::string& text, std::int32_t type) {
  Debug(call, job, name, text);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  if (name.empty()) return RPT_ERR_PARAM;
  (j->*member)[name] = rpt_Value{text, type};
  return 0;
}

bool Get(std::map<std::string, rpt_Value> Job::*member, std::int32_t job, const std::string& name,
         rpt_Value* value) {
  const Job* j = Find(job);
  if (!j) return false;
  const auto it = (j->*member).find(name);
  if (it == (j->*member).end()) return false;
  if (value) *value = it->second;
  return true;
}

std::int32_t Used(std::int32_t job, const std::string& name) {
  const Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  return j->projectNames.count(name) ? 1 : 0;
}

}  // namespace

std::int32_t rpt_JobOpen(std::int32_t language) {
  const std::int32_t job = g_nextJob++;
  g_jobs[job].language = language;
  Debug("JobOpen", job, std::to_string(language));
  return job;
}

std::int32_t rpt_JobClose(std::int32_t job) {
  Debug("JobClose", job);
  rpt_PrintForget(job);
  return g_jobs.erase(job) ? 0 : RPT_ERR_BADJOB;
}

bool rpt_IsJobOpen(std::int32_t job) { return Find(job) != nullptr; }

std::int32_t rpt_GetLanguage(std::int32_t job) {
  const Job* j = Find(job);
  return j ? j->language : -1;
}

std::int32_t rpt_GetVersion(std::int32_t job, std::int32_t code) {
  Debug("GetVersion", job, std::to_string(code));
  if (code == RPT_VERSION_MAJOR) return kVersionMajor;
  if (code == RPT_VERSION_MINOR) return kVersionMinor;
  return 0;
}

void rpt_SetDebug(bool on) { g_debug = on; }

void rpt_SetDialogStyle(std::int32_t style) { g_dialogStyle = style; }

std::int32_t rpt_GetDialogStyle() { return g_dialogStyle; }

std::int32_t rpt_SetOption(std::int32_t job, std::int32_t option, std::int32_t value) {
  Debug("SetOption", job, std::to_string(option), std::to_string(value));
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  j->options[option] = value;
  return 0;
}

std::int32_t rpt_GetOption(std::int32_t job, std::int32_t option, std::int32_t* value) {
  const Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  const auto it = j->options.find(option);
  if (value) *value = it == j->options.end() ? 0 : it->second;
  return 0;
}

std::int32_t rpt_SetOptionString(std::int32_t job, std::int32_t option, const std::string& text) {
  Debug("SetOptionString", job, std::to_string(option), text);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  j->optionTexts[option] = text;
  if (option == RPT_OPTSTR_VARALIAS) j->aliases.push_back(text);
  return 0;
}

std::int32_t rpt_GetOptionString(std::int32_t job, std::int32_t option, std::string* text) {
  const Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  const auto it = j->optionTexts.find(option);
  if (text) *text = it == j->optionTexts.end() ? std::string() : it->second;
  return 0;
}

std::vector<std::string> rpt_GetAliases(std::int32_t job) {
  const Job* j = Find(job);
  return j ? j->aliases : std::vector<std::string>();
}

std::int32_t rpt_ClearVariables(std::int32_t job) {
  Debug("ClearVariables", job);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  j->variables.clear();
  return 0;
}

std::int32_t rpt_ClearFields(std::int32_t job) {
  Debug("ClearFields", job);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  j->fields.clear();
  return 0;
}

std::int32_t rpt_DefineVariable(std::int32_t job, const std::string& name, const std::string& text,
                                std::int32_t type) {
  return Define(&Job::variables, "DefineVariable", job, name, text, type);
}

std::int32_t rpt_DefineField(std::int32_t job, const std::string& name, const std::string& text,
                             std::int32_t type) {
  return Define(&Job::fields, "DefineField", job, name, text, type);
}

bool rpt_GetVariable(std::int32_t job, const std::string& name, rpt_Value* value) {
  return Get(&Job::variables, job, name, value);
}

std::vector<std::pair<std::string, rpt_Value>> rpt_ListVariables(std::int32_t job) {
  const Job* j = Find(job);
  return j ? std::vector<std::pair<std::string, rpt_Value>>(j->variables.begin(), j->variables.end())
           : std::vector<std::pair<std::string, rpt_Value>>();
}

std::vector<std::pair<std::string, rpt_Value>> rpt_ListFields(std::int32_t job) {
  const Job* j = Find(job);
  return j ? std::vector<std::pair<std::string, rpt_Value>>(j->fields.begin(), j->fields.end())
           : std::vector<std::pair<std::string, rpt_Value>>();
}

bool rpt_GetField(std::int32_t job, const std::string& name, rpt_Value* value) {
  return Get(&Job::fields, job, name, value);
}

std::int32_t rpt_AddTable(std::int32_t job, const std::string& id, const std::string& name) {
  Debug("AddTable", job, id, name);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  if (id.empty()) {
    j->tables.clear();
    j->relations.clear();
  } else {
    j->tables.push_back(rpt_Table{id, name});
  }
  return 0;
}

std::int32_t rpt_AddTableRelation(std::int32_t job, const std::string& child, const std::string& parent,
                                  const std::string& id, const std::string& name) {
  Debug("AddTableRelation", job, child, parent);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  if (child.empty() || parent.empty()) return RPT_ERR_PARAM;
  j->relations.push_back(rpt_Relation{child, parent, id, name});
  return 0;
}

std::vector<rpt_Table> rpt_GetTables(std::int32_t job) {
  const Job* j = Find(job);
  return j ? j->tables : std::vector<rpt_Table>();
}

std::vector<rpt_Relation> rpt_GetRelations(std::int32_t job) {
  const Job* j = Find(job);
  return j ? j->relations : std::vector<rpt_Relation>();
}

std::int32_t rpt_SetProjectNames(std::int32_t job, const std::vector<std::string>& names) {
  Debug("SetProjectNames", job);
  Job* j = Find(job);
  if (!j) return RPT_ERR_BADJOB;
  j->projectNames = std::set<std::string>(names.begin(), names.end());
  return 0;
}

std::int32_t rpt_IsVariableUsed(std::int32_t job, const std::string& name) { return Used(job, name); }

std::int32_t rpt_IsFieldUsed(std::int32_t job, const std::string& name) { return Used(job, name); }
