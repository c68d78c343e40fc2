// Wires the text-block template language to the program's databases and
// folders.
#pragma once

void tb_WireTextBlocks();
