// The state table of a token table, the lookups both sides share, and the
// nodes the reader fills.
#include <cstddef>
#include <cstring>
#include <map>

#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "exchange/qef.h"

namespace {

bool IsField(std::int32_t type) {
  switch (type & 0xFFFF) {
    case QEF_VARCHAR:
    case QEF_DATETIME:
    case QEF_INTEGER:
    case QEF_DOUBLE:
    case QEF_BLOB:
    case QEF_BITS:
    case QEF_CHAR: return true;
    default: return false;
  }
}

// A fresh row of START row `start`: initialised, every field's indicator -1.
void InitRow(const t_QefToken* rows, std::int32_t start, void* record) {
  std::memset(record, 0, static_cast<std::size_t>(rows[start].nUserLen));
  if (rows[start].pfnInit) (void)rows[start].pfnInit(record);
  for (std::int32_t i = start + 1; IsField(rows[i].nType); ++i)
    if (rows[i].nNullOffset >= 0)
      std::memcpy(static_cast<char*>(record) + rows[i].nNullOffset, "\xFF\xFF", 2);
}

void* Zeroed(std::size_t size) {
  void* block = ut_AddMallocBlock(size, __FILE__, __LINE__);
  if (block) std::memset(block, 0, size);
  return block;
}

void ResetChain(t_NdKVRRTab* first) {
  for (t_NdKVRRTab* n = first; n; n = n->pNext) {
    for (std::uint16_t h = 0; h < n->nHeads; ++h)
      if (*qef_Head(n, h)) ResetChain(*qef_Head(n, h));
    n->sMark = 0;
  }
}

}  // namespace

t_NdKVRRTab** qef_Head(void* node, std::int32_t index) {
  auto* base = static_cast<char*>(node) + offsetof(t_NdKVRRTab, pHeads);
  return reinterpret_cast<t_NdKVRRTab**>(base) + index;
}

void qef_FreeTrees(t_NdKVRRKAKT* root) {
  while (root) {
    auto* next = reinterpret_cast<t_NdKVRRKAKT*>(root->pNext);
    root->pNext = nullptr;
    if (next) next->pPrev = nullptr;
    gz_AZDelAZMemNode(root, 1);
    root = next;
  }
}

RC Qef_Klasse::qef_BuildAutomat(t_QefToken* table, t_QefAutomat* automat) {
  if (!table || !automat) return RC_PARAM;
  std::int32_t starts = 0, ends = 0, rows = 0;
  for (; (table[rows].nType & 0xFFFF) != QEF_TABLE_END; ++rows) {
    const std::int32_t type = table[rows].nType & 0xFFFF;
    if (type == QEF_START) ++starts;
    else if (type == QEF_END) ++ends;
    else if (!IsField(type)) return rc_From(110);
    if (rows >= 32000 || starts >= 32000) return rc_From(110);
  }
  if (ends != starts) return rc_From(111);
  if (rows == 0) return rc_From(112);
  if (starts == 0) return rc_From(113);
  automat->nStates = static_cast<std::int16_t>(starts + 1);
  automat->nRows = static_cast<std::int16_t>(rows);
  automat->pTokens = table;
  automat->nState = 0;
  automat->nLines = 0;
  static std::map<const t_QefToken*, std::shared_ptr<const t_QefStates>> builtIn;
  const bool cached = qef_IsBuiltIn(table);
  if (cached && builtIn.count(table)) {
    automat->states = builtIn[table];
    return RC_OK;
  }
  auto states = std::make_shared<t_QefStates>();
  states->next.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(starts + 1), -1);
  states->byState.assign(static_cast<std::size_t>(starts + 1), {});
  m_nRowCounter = 0;
  m_nStateCounter = 0;
  BuildStates(*automat, *states, 0, 0);
  automat->states = states;
  if (cached) builtIn[table] = states;
  return RC_OK;
}

// Gives the rows of one block their cells in `state`, recursing into the
// child blocks; returns at the block's END row (not advancing past it).
void Qef_Klasse::BuildStates(t_QefAutomat& automat, t_QefStates& states, std::int16_t parent, std::int16_t state) {
  t_QefToken* rows = automat.pTokens;
  while (m_nRowCounter < automat.nRows) {
    t_QefToken& row = rows[m_nRowCounter];
    const std::size_t cell =
        static_cast<std::size_t>(m_nRowCounter) * static_cast<std::size_t>(automat.nStates) + static_cast<std::size_t>(state);
    const std::int32_t type = row.nType & 0xFFFF;
    const std::string name = qef_Upper(row.pszName);
    states.byState[static_cast<std::size_t>(state)].emplace(name, m_nRowCounter);
    if (type == QEF_START || type == QEF_END) states.blocks.emplace(name, m_nRowCounter);
    if (type == QEF_START) {
      row.pfnConvert = nullptr;
      row.nWork = 0;
      const std::int16_t child = ++m_nStateCounter;
      states.next[cell] = child;
      ++m_nRowCounter;
      BuildStates(automat, states, state, child);
      ++m_nRowCounter;
    } else if (type == QEF_END) {
      row.nRep = row.nOffset = row.nUserLen = row.nNodeLen = 0;
      row.pfnConvert = nullptr;
      row.nWork = 0;
      states.next[cell] = parent;
      return;
    } else {
      row.nWork = 0;
      row.nNodeLen = 0;
      states.next[cell] = state;
      ++m_nRowCounter;
    }
  }
}

std::int32_t Qef_Klasse::qef_FindToken(const char* name, const t_QefAutomat& automat) {
  if (!name || !automat.states || automat.nState < 0 ||
      static_cast<std::size_t>(automat.nState) >= automat.states->byState.size())
    return -1;
  const auto& map = automat.states->byState[static_cast<std::size_t>(automat.nState)];
  const auto it = map.find(qef_Upper(name));
  return it == map.end() ? -1 : it->second;
}

std::string qef_Upper(const char* text) {
  std::string s(text ? text : "");
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::int32_t Qef_Klasse::qef_FindEnd(const t_QefAutomat& automat, std::int32_t start) {
  int depth = 0;
  for (std::int32_t i = start + 1; i < automat.nRows; ++i) {
    const std::int32_t type = automat.pTokens[i].nType & 0xFFFF;
    if (type == QEF_START) ++depth;
    else if (type == QEF_END && --depth < 0) return i;
  }
  return automat.nRows - 1;
}

t_NdKVRRTab* Qef_Klasse::qef_GetNode(const t_QefAutomat& automat, std::int32_t start, t_NdKVRRTab** list) {
  const t_QefToken* rows = automat.pTokens;
  const t_QefToken& row = rows[start];
  if (list && *list) {
    t_NdKVRRTab* n = *list;
    while (n->sMark == 1 && n->pNext) n = n->pNext;
    if (n->sMark != 1) {
      if (!n->pData) {
        n->pData = Zeroed(static_cast<std::size_t>(row.nUserLen));
        if (!n->pData) return nullptr;
        InitRow(rows, start, n->pData);
      }
      return n;
    }
    t_NdKVRRTab* fresh = qef_GetNode(automat, start, nullptr);
    if (!fresh) return nullptr;
    n->pNext = fresh;
    fresh->pPrev = n;
    fresh->pParent = n->pParent;
    return fresh;
  }
  const bool root = static_cast<std::size_t>(row.nNodeLen) >= sizeof(t_NdKVRRKAKT);
  auto* node = static_cast<t_NdKVRRTab*>(Zeroed(root ? sizeof(t_NdKVRRKAKT) : sizeof(t_NdKVRRTab)));
  if (!node) return nullptr;
  node->pData = Zeroed(static_cast<std::size_t>(row.nUserLen));
  if (!node->pData) {
    ut_RemoveMallocBlock(node);
    return nullptr;
  }
  node->sState = GZ_STATE_NEW;
  node->nHeads = root ? GZ_HEADS : static_cast<std::size_t>(row.nNodeLen) >= GZ_NODE_SIZE_KAAB ? 1 : 0;
  InitRow(rows, start, node->pData);
  return node;
}

void Qef_Klasse::qef_ResetNodes(t_NdKVRRKAKT* tree) { ResetChain(reinterpret_cast<t_NdKVRRTab*>(tree)); }

RC Qef_Klasse::qef_DumpAutomat(const t_QefAutomat& automat, const std::string& folder) {
  std::FILE* f = std::fopen((folder.empty() ? std::string("AUTOMAT.TXT") : folder + "/AUTOMAT.TXT").c_str(), "w");
  if (!f) return RC_OK;
  std::fprintf(f, "%c*** Zustands-uebergangs-Tabelle ***\n   |   ", 12);
  for (int s = 0; s < automat.nStates; ++s) std::fprintf(f, "%-3d ", s);
  std::fprintf(f, "\n---+---");
  for (int s = 0; s < automat.nStates; ++s) std::fprintf(f, "----");
  std::fprintf(f, "\n");
  for (int i = 0; i < automat.nRows; ++i) {
    std::fprintf(f, "%-3d: ", i);
    for (int s = 0; s < automat.nStates; ++s) std::fprintf(f, "%3d ", automat.Cell(i, s));
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "\n\nAnzahl Attrib=%d\nAnzahl States=%d\n", automat.nRows, automat.nStates);
  std::fprintf(f, "%c*** Token-Tabelle ***\n", 12);
  std::fprintf(f, "%-3s %-30s %-3s %-3s %-4s %-4s %-9s %-3s\n", "Tok", "TokText", "Typ", "Rep", "Off", "NodeLen",
               "UserLen", "Fkt");
  for (int i = 0; i < automat.nRows; ++i) {
    const t_QefToken& t = automat.pTokens[i];
    std::fprintf(f, "%-3d %-30s %-3u %-3u %-4u %-4u %-4u %p\n", i, t.pszName, static_cast<unsigned>(t.nType & 0xFFFF),
                 static_cast<unsigned>(t.nRep), static_cast<unsigned>(t.nOffset), static_cast<unsigned>(t.nNodeLen),
                 static_cast<unsigned>(t.nUserLen), reinterpret_cast<void*>(t.pfnConvert));
  }
  std::fclose(f);
  return RC_OK;
}
