#include "project/FunctionTable.h"

namespace modDatatable {

FunctionTableRecord FunctionTable;

} // namespace modDatatable
