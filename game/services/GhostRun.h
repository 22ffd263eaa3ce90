#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GhostPathRecorder;
class TestLerp;

// One run of the learner's boat recorded with GhostPathRecorder's sampling and, with a server set, uploaded
// with its course, boat and time once it is over; at the start the course's fastest run for the same boat
// is fetched and sails along as a ghost. It follows whichever boat is the learner's (a boat change keeps
// the recording going). With no server it records and stays quiet.
class GhostRun : public engine::Behaviour {
public:
    std::string courseName;
    // Seconds of sailing that make a run, counted from the moment the boat is let go.
    float runSeconds = 20;
    // The ghost's object (made by the scene): it is moved along the fetched path.
    engine::Ref<engine::GameObject> ghost;

    bool recording() const { return _started && !_finished; }
    bool finished() const { return _finished; }
    bool ghostLoaded() const { return _ghostLoaded; }

    // Ends the run now: stops recording and queues the upload.
    void Finish();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& out) const override;

private:
    void FetchGhost(const std::string& boat);

    engine::Ref<GhostPathRecorder> _recorder;
    bool _started = false;
    bool _finished = false;
    bool _uploadQueued = false;
    bool _fetched = false;
    bool _ghostLoaded = false;
    float _sailingTime = 0;
    std::string _boat;
};
