#pragma once

#include <QByteArrayList>

// A project record for the whole-record transfer, and what the controller must receive when it is
// transferred.
namespace transferRecord {

// A record whose every part differs from the defaults, with the user commands' awkward cases: digits
// split by blanks, an empty command, one longer than the controller takes, and a next command of 40.
void fillFixtureRecord();

// The controller's view of a whole transfer of the record: every request in the order it must arrive.
QByteArrayList expectedRequests();

} // namespace transferRecord
