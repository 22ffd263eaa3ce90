#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GhostPathRecorder;
class TestLerp;

// One run of the learner's boat recorded with GhostPathRecorder's sampling and, with a server set, uploaded
// with its course, boat, time and the course's marks once it is over; at the start the course's fastest
// run for the same boat is fetched and sails along as a ghost. On a course (runSeconds 0) the course ends
// the run with its own time, the fastest run of each boat is also kept on this device and races the
// learner as a second ghost, and the next run begins when the boat is let go again. It follows whichever
// boat is the learner's (a boat change keeps the recording going). With no server it records, keeps the
// learner's own best and stays quiet.
class GhostRun : public engine::Behaviour {
public:
    std::string courseName;
    // Seconds of sailing that make a run, counted from the moment the boat is let go; 0: the course ends
    // the run by calling Finish with its time.
    float runSeconds = 0;
    // The course's marks, sent with the run so the leaderboard can draw the track over them.
    std::vector<engine::Vector3> marks;
    // The ghosts' objects (made by the scene): `ghost` sails the server's fastest run, `ownGhost` the
    // learner's own best run kept on this device.
    engine::Ref<engine::GameObject> ghost;
    engine::Ref<engine::GameObject> ownGhost;

    bool recording() const { return _started && !_finished; }
    bool finished() const { return _finished; }
    bool ghostLoaded() const { return _ghostLoaded; }
    bool ownGhostLoaded() const { return _ownGhostLoaded; }
    int runs() const { return _runs; }

    // Ends the run now: stops recording, keeps it as the learner's best when it is, and queues the upload.
    // `seconds` is the course's time for the run; below 0 the sailing time counted here is used.
    void Finish(float seconds = -1);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& out) const override;

private:
    void FetchGhost(const std::string& boat);
    void BeginRun();
    void LoadOwnBest();
    void KeepIfOwnBest(const nlohmann::ordered_json& document, float seconds);
    std::string OwnBestKey() const;

    engine::Ref<GhostPathRecorder> _recorder;
    bool _started = false;
    bool _finished = false;
    bool _uploadQueued = false;
    bool _fetched = false;
    bool _ghostLoaded = false;
    bool _ownGhostLoaded = false;
    bool _wasSailing = false;
    int _runs = 0;
    float _time = 0;
    float _sailingTime = 0;
    std::string _boat;
};
