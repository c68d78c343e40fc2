#include "tb_fixture.h"

#include <algorithm>
#include <memory>

#include "platform/tools/resstr.h"

namespace {

RC GetText(void* ctx, const std::string& name, const std::string& caseNo, const std::string&, const std::string&,
           bool, std::string* text) {
  auto* f = static_cast<TbFixture*>(ctx);
  auto it = f->blocks.find({name, caseNo});
  if (it == f->blocks.end()) return RC_NOROW;
  *text = it->second;
  return RC_OK;
}

bool MayRead(void* ctx, const std::string& caseNo) {
  auto* f = static_cast<TbFixture*>(ctx);
  return std::find(f->allowedCases.begin(), f->allowedCases.end(), caseNo) != f->allowedCases.end();
}

bool Answer(void* ctx, const TvMessage&, bool choice) { return choice && static_cast<TbFixture*>(ctx)->answerOk; }

}  // namespace

TbFixture::TbFixture() {
  std::string error;
  static const bool loaded = res_LoadResourceLibrary(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error);
  (void)loaded;
  TvEnvironment env;
  env.blocks.context = this;
  env.blocks.getText = GetText;
  env.blocks.mayReadCase = MayRead;
  env.boxHook = Answer;
  env.boxContext = this;
  tv_SetEnvironment(env);
}

TbFixture::~TbFixture() { tv_SetEnvironment(TvEnvironment()); }

TbResult TbFixture::Run(const std::string& text, std::int16_t first, std::int16_t last) {
  m_model = std::make_unique<TvPageModel>(2100, 2970, &m_metrics);
  lastModel = m_model.get();
  TvRunRequest q;
  q.text = &text;
  q.name = "TEST";
  q.caseNo = "A1";
  q.area.device = m_model.get();
  q.area.firstPage = first;
  q.area.lastPage = last;
  TbResult out;
  q.messages = &out.messages;
  out.rc = TvProcessText(q);
  out.lines = m_model->AllLines();
  out.pages = m_model->Pages().size();
  return out;
}

TbResult TbFixture::Check(const std::string& text) {
  TbResult out;
  out.rc = TvValidateSyntax(&text, "TEST", "A1", "D", "D", nullptr, &out.messages);
  return out;
}

std::string TbJoin(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += (s.empty() ? "" : "|") + l;
  return s;
}
