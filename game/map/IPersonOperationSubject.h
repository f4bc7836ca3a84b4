// Game::IPersonOperationSubject: what an operation record reports its work steps to (the
// subject that embeds the record).
#pragma once

namespace Game {

class IPersonOperationSubject {
public:
    // A work step ended: step counts from 0; personId is the first assigned worker, 0 for none.
    virtual void OnWorkStep(int step, int personId) = 0;

protected:
    ~IPersonOperationSubject() = default;
};

} // namespace Game
