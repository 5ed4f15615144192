#pragma once
// The figures of the pregnancy-rate analysis's charts, from the service
// records of the loaded report: services per month of the 24-month window
// with a negative and a positive diagnosis and the rolling 3-month rate, the
// monthly rates of all, first and return services, the two value axes, and
// the bands of days between repeat services.
#include <QString>

#include <utility>
#include <vector>

namespace conceptionrates {

struct Service {
    bool counted = false;   // a service of the rates (its record type holds "R")
    bool inCalf = false;
    long serves = 0;        // 1 a first service, more a return
    long month = 0;         // 24 the window's first month, 1 its last
};
// Whether a service passes the "Report" choice: 'A' all, 'F' first, 'R' returns.
bool Passes(const Service& s, char choice);

// Rows 1 to 24, the window's first month first.
struct PregnancyRow {
    double negative = 0;   // services with a negative diagnosis
    double positive = 0;
    double rolling = 0;    // per cent in calf over the month and the two before, whole
};
std::vector<PregnancyRow> PregnancyRows(const std::vector<Service>& services, char choice);

struct SummaryRow {
    double all = 0;       // per cent in calf, whole
    double first = 0;
    double returns = 0;
};
std::vector<SummaryRow> SummaryRows(const std::vector<Service>& services);

struct Axis {
    double top = 1;
    long divisions = 1;
};
// The count axis: above 20 multiples of 5, above 50 of 10, above 200 of 50.
Axis CountAxis(double dblLargest);
// The rate axis: above 20 multiples of 5, above 100 of 10.
Axis RateAxis(double dblLargest);

// One record of the service analysis.
struct Interval {
    bool repeatService = false;   // its event type holds "S" or is "H"
    long day = 0;
    long serviceNumber = 0;
    bool known = false;           // the days since the previous service are known
    long days = 0;
};
// The five bands ("0-17", "18-24", "25-35", "36-48", "49+") with the share of
// the counted services in each, per cent: repeat services dated from lngFrom
// to lngTo (day numbers, both included) other than first services.
std::vector<std::pair<QString, double>> IntervalBands(const std::vector<Interval>& intervals, long lngFrom, long lngTo);

} // namespace conceptionrates
