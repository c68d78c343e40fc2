// The result of a run in the case tree (list mode): its print rows and text
// blocks land whole or not at all. A mark taken before the run writes them
// lets a failed run take back everything it appended after the mark.
#pragma once

struct t_NdKVRRKAKT;
struct t_NdKVRRTab;

struct t_SklErgebnisMarke {
  t_NdKVRRKAKT* tree = nullptr;
  t_NdKVRRTab* lastKadk = nullptr;  // last print row before the run wrote; null: the list was empty
  t_NdKVRRTab* lastKtba = nullptr;  // last text block before the run wrote
};

// Takes the mark of the tree's print-row and text-block lists.
t_SklErgebnisMarke skl_ErgebnisMarke(t_NdKVRRKAKT* tree);
// Frees the print rows and text blocks appended after the mark (a text
// block's text with it) and leaves the lists as they were at the mark.
void skl_ErgebnisZurueck(const t_SklErgebnisMarke& mark);
