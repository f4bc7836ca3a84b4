// Stand-in for the person's ComeOut (the workers' issue completes Map::cPerson): what a
// building asks of a person that arrived home at it without an operation.
#pragma once

namespace Map {
class cPerson;
}

// The come-out timer restarts with 2000 ms; unless silent, event 71 with the person's kind id
// in objectId.
void mapPersonComeOut(Map::cPerson* person, bool silent);
