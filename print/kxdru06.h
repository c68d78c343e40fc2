// Two checks the print paths make before a document: whether the
// installation prints its forms through the text-block templates, and
// whether a report-engine layout is stored for a layout and query.
#pragma once

#include "platform/tools/tl_string.h"

// True when the installation's application parameter "UQ  " / FORMULARDRUCK
// / AUSGABE (user 0) is "TV"; false when it is anything else or missing.
bool IsFormulardruckTV();
// True when KVRRKDAL holds a row of the layout and query names; the layout
// of text 4400/154 is looked up under the query of text 4977/59.
bool ExistiertLayoutInDb(String layout, String query);
