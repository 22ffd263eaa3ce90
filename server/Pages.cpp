/*
 * Builds the server's HTML pages as strings: the list of courses, and one course's leaderboard
 * with a drawing of its runs. LeaderboardPage writes the table from the stored runs, then
 * CourseDrawing parses the same runs' JSON documents and the marks into points and draws them as
 * inline SVG. Names and times pass through EscapeHtml on their way into the markup, and course
 * names in links through UrlPart. PageStart leaves the body open, so the page functions must close
 * it.
 */
#include "server/Pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/Version.h"

namespace bowline_server {
namespace {

struct Point {
    double x = 0;
    double z = 0;
};

std::vector<Point> TrackOf(const std::string& document) {
    std::vector<Point> track;
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so the track comes back empty.
    const nlohmann::json parsed = nlohmann::json::parse(document, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("frames") || !parsed["frames"].is_array()) return track;
    for (const auto& frame : parsed["frames"]) {
        const auto& position = frame.value("posV", nlohmann::json::object());
        // A position without numeric x and z is left out, and the line then joins the points on
        // either side of it.
        if (position.contains("x") && position.contains("z") && position["x"].is_number() &&
            position["z"].is_number())
            track.push_back({position["x"].get<double>(), position["z"].get<double>()});
    }
    return track;
}

// Text that is not a JSON array, the empty string included, gives no marks; an entry without
// numeric x and z is passed over.
std::vector<Point> MarksOf(const std::string& marks) {
    std::vector<Point> points;
    const nlohmann::json parsed = nlohmann::json::parse(marks, nullptr, false);
    if (!parsed.is_array()) return points;
    for (const auto& mark : parsed)
        if (mark.is_object() && mark.contains("x") && mark.contains("z") && mark["x"].is_number() &&
            mark["z"].is_number())
            points.push_back({mark["x"].get<double>(), mark["z"].get<double>()});
    return points;
}

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

constexpr const char* kTrackColours[] = {"#d1495b", "#00798c", "#edae49", "#30638e", "#66a182", "#8d6a9f"};

// The marks as circles and the tracks as lines, seen from above with north (+z) up.
std::string CourseDrawing(const std::vector<StoredPath>& runs, const std::vector<Point>& marks) {
    std::vector<std::vector<Point>> tracks;
    for (const StoredPath& run : runs) tracks.push_back(TrackOf(run.document));
    // The bounds start inside out, so the first point sets all four. If no point comes, the
    // minimum is still above the maximum, which is the test for having nothing to draw.
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    auto grow = [&](const Point& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    };
    for (const Point& mark : marks) grow(mark);
    for (const auto& track : tracks)
        for (const Point& p : track) grow(p);
    if (minX > maxX) return "<p>No track to draw yet.</p>\n";
    // The margin leaves room for the mark circles at the edge, and gives a drawing of a single
    // point a box of 20 by 20 instead of one without size.
    const double margin = 10;
    minX -= margin;
    maxX += margin;
    minZ -= margin;
    maxZ += margin;
    // SVG's y grows downwards, so z is negated and the top edge is -maxZ. Points from z 0 to 100
    // become -10 to 110 with the margin: the view starts at y -110 and is 120 high, and z 100 is
    // drawn at y -100.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" viewBox=\"" + Number(minX) +
                      " " + Number(-maxZ) + " " + Number(maxX - minX) + " " + Number(maxZ - minZ) +
                      "\" style=\"background:#cfe8f3\">\n";
    // `tracks` keeps an entry for a run without points, so index i means the same run in both
    // lists and the title names the right boat.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].empty()) continue;
        svg += "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"";
        // The colours repeat after the sixth run.
        svg += kTrackColours[i % std::size(kTrackColours)];
        svg += "\" points=\"";
        for (const Point& p : tracks[i]) svg += Number(p.x) + "," + Number(-p.z) + " ";
        svg += "\"><title>" + EscapeHtml(runs[i].boat) + "</title></polyline>\n";
    }
    for (const Point& mark : marks)
        svg += "<circle class=\"mark\" r=\"2.5\" fill=\"#f28c28\" stroke=\"#333\" cx=\"" + Number(mark.x) +
               "\" cy=\"" + Number(-mark.z) + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

std::string PageStart(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + EscapeHtml(title) +
           "</title>\n<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
           "td,th{padding:.3em 1em;border-bottom:1px solid #ccc;text-align:left}</style></head><body>\n";
}

// Percent-encodes the bytes outside the URL standard's unreserved set, so a slash in a course name
// becomes %2F and the name stays one path segment. Works on bytes: a two-byte UTF-8 letter becomes
// two escapes.
std::string UrlPart(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, so a byte above 127 cannot give a negative index into the hex digits.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
            u == '_' || u == '.' || u == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[u >> 4];
            encoded += kHex[u & 15];
        }
    }
    return encoded;
}

}  // namespace

// Goes over the text once, so the ampersands it writes are not escaped again. Text that is already
// escaped would be escaped twice, so pass it raw.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string TimeText(double seconds) {
    // Negative times count as zero and fractions are dropped: 65.9 gives 01'05". There are no
    // hours, so 3725 seconds gives 62'05".
    const long whole = std::lround(std::floor(std::max(0.0, seconds)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld'%02ld\"", whole / 60, whole % 60);
    return buffer;
}

std::string CourseListPage(const std::vector<std::string>& courses) {
    std::string page = PageStart(kServerName);
    page += std::string("<h1>") + kServerName + " " + kServerVersion + "</h1>\n<h2>Courses</h2>\n";
    if (courses.empty()) page += "<p>No timed runs yet.</p>\n";
    page += "<ul>\n";
    for (const std::string& course : courses)
        page += "<li><a href=\"/leaderboard/" + UrlPart(course) + "\">" + EscapeHtml(course) + "</a></li>\n";
    page += "</ul>\n</body></html>\n";
    return page;
}

std::string LeaderboardPage(const std::string& course, const std::vector<StoredPath>& runs,
                            const std::string& marks) {
    // The raw name goes in here because PageStart escapes the title itself.
    std::string page = PageStart(course + " — fastest runs");
    page += "<h1>" + EscapeHtml(course) +
            "</h1>\n<table>\n<tr><th>#</th><th>Boat</th><th>Time</th><th>Run</th></tr>\n";
    // The rank is just the place in `runs`, so the caller must pass them fastest first; equal
    // times get successive ranks.
    int rank = 1;
    for (const StoredPath& run : runs) {
        page += "<tr class=\"run\"><td>" + std::to_string(rank++) + "</td><td>" + EscapeHtml(run.boat) +
                "</td><td>" + EscapeHtml(TimeText(run.seconds)) + "</td><td><a href=\"/data/" +
                std::to_string(run.id) + "\">" + std::to_string(run.id) + "</a></td></tr>\n";
    }
    page += "</table>\n" + CourseDrawing(runs, MarksOf(marks)) +
            "<p><a href=\"/leaderboard\">All courses</a></p>\n";
    page += "</body></html>\n";
    return page;
}

}  // namespace bowline_server
