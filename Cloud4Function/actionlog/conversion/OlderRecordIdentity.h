#pragma once
// Which converted records the queue already holds: a run that ended between queuing a file's records and
// removing the file (a killed process) leaves them queued, and the next run must not queue them again.
//
// A record is known by the values it takes unchanged from the older record (`identity`): never by the
// phone's zone or the times read in it, which a later run, on a phone that has changed zone, reads otherwise.

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// The converted records, in order, less those whose identity a queued entry has already. Equal records of one
// older file are all queued the first time: none of them is queued yet.
platform::Array recordsNotYetQueued(const platform::Array& converted, const platform::Array& queued,
                                    const std::vector<std::string>& identity);
