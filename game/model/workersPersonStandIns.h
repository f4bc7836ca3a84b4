// Stand-ins of the person's orders that the workers controller gives and that the person class
// does not have yet: stepping out of the barn, coming out of the home and the order voice.
#pragma once

namespace Map {
class cPerson;
}

// State 7, action 11, shown, the barn timer started with 2000 ms (its end posts event 69).
void workersEnterFromBarn(Map::cPerson* person);
// The come-out timer restarts with 2000 ms; unless silent, event 71 with the kind id.
void workersComeOut(Map::cPerson* person, bool silent);
// The order acknowledgement: nothing here.
void workersPlayOrderVoice(Map::cPerson* person);
