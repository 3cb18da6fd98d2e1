#pragma once
// The family operations of the "ka10mapi" group: the family download (the caller's family, made on first
// use, with its members' entries and tokens) and a member's record ("changeType" 1 adds a member with a
// number and tokens of its own, 2 changes a member's profile or the caller's own, 3 removes a member).

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {

SimReply familyAndMembersDownload(const SimForm& form, SimContext& context, const SimAccount& account);
SimReply familyMemberUpload(const SimForm& form, SimContext& context, const SimAccount& account);

}  // namespace cloudsim
