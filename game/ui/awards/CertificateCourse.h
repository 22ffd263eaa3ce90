#pragma once

#include <string>

// A lesson that ends with a certificate: the navigation courses. Their lesson manager implements this beside
// BaseLevelManager, so the congratulations panel can tell whether the lesson just completed was one and
// which course it was, without knowing the course manager itself.
class CertificateCourse {
public:
    virtual ~CertificateCourse() = default;
    // The course's name as its certificate shows it ("Harbor Tour"); empty when the course has none (a
    // marina level other than the day and night tours).
    virtual std::string CertificateCourseName() const = 0;
};
