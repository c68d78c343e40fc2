// Wires the evaluation lists of the print folder to the list filter's clause
// builder of the main window.
#pragma once

void forms_Wire();
