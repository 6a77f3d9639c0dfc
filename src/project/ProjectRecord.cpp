/*
 * Defines the single instance of each global record the header declares.
 */
#include "project/ProjectRecord.h"

namespace project {

ProjectHeaderRecord ProjectHeader;
ProjectDataRecord ProjectData;
ObjectValueTable ObjectValue{};

} // namespace project
