// Wires the point method's calls into the other units of the paint section.
#pragma once

void lack_Wire();
