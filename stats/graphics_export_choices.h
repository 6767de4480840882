// What the export of a regression's pairs for the charting program asks for.
#pragma once

#include <string>

namespace stats {

struct GraphicsExportChoices {
  std::string file_name;  // as typed (the 79-character name field)
};

}  // namespace stats
