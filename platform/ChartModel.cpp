#include "platform/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

bool ChartModel::hasLegend() const {
    return std::any_of(legends.begin(), legends.end(), [](const std::string& s) { return !s.empty(); });
}

// ---------------------------------------------------------------- the value axis and the labels

namespace {

// The finest step the axis can write (its labels show at most 12 decimals).
// A value closer to zero than that is zero on the chart: a step fine enough
// for it could not be written, and one such as 4.9e-324 has no tenth of it
// at all to step by.
constexpr double kFinestStep = 1e-12;

}  // namespace

ChartScale chartScale(const std::vector<double>& values, int maxSteps) {
    double lo = 0, hi = 0;
    bool any = false;
    for (double v : values) {
        if (!std::isfinite(v) || std::abs(v) < kFinestStep) v = 0;
        v = std::clamp(v, -1e18, 1e18);
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
    // As spreadsheet charts do, the axis leaves out its zero only for values
    // of one sign that lie close together (their spread under a sixth of the
    // largest), so that a small movement shows; equal values keep the zero,
    // since there is no movement to show.
    const double largest = std::max(std::abs(lo), std::abs(hi));
    const bool closeTogether = lo != hi && (lo > 0 || hi < 0) && (hi - lo) < largest / 6;
    const bool upward = lo > 0;  // the foot of the axis moves up; else its head down
    if (!closeTogether) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (lo == hi) hi = 1;  // all zero
    // Zero inside the range needs a step on each side of it, and an axis that
    // leaves it out one step beyond the values.
    const int most = std::max(maxSteps, (lo < 0 && hi > 0) || closeTogether ? 2 : 1);
    const double raw = (hi - lo) / (closeTogether ? most - 1 : most);
    double magnitude = std::max(kFinestStep, std::pow(10.0, std::floor(std::log10(raw))));
    ChartScale scale;
    for (int round = 0; round < 40; ++round, magnitude *= 10) {
        bool fits = false;
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * magnitude;
            double low = std::floor(lo / step + 1e-9) * step;
            double high = std::ceil(hi / step - 1e-9) * step;
            // The axis that leaves out zero ends a whole step beyond the
            // values, so that the bar nearest its end still shows (never
            // passing zero).
            if (closeTogether && upward) low = std::max(0.0, (std::ceil(lo / step - 1e-9) - 1) * step);
            if (closeTogether && !upward) high = std::min(0.0, (std::floor(hi / step + 1e-9) + 1) * step);
            if (std::lround((high - low) / step) <= most) {
                scale.low = low;
                scale.high = high;
                scale.step = step;
                fits = true;
                break;
            }
        }
        if (fits) break;
    }
    scale.decimals = scale.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(scale.step) - 1e-9));
    return scale;
}

std::string chartStepLabel(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 12);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::abs(value));
    std::string digits = buffer;
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
    return (value < 0 && !zero ? "-" : "") + grouped + fraction;
}

ChartLabelPlan chartLabelPlan(double slot, double widest, double lineHeight) {
    if (widest <= 0) return {};
    slot = std::max(slot, 1e-3);
    const double gap = lineHeight * 0.4;
    const auto every = [slot](double needed) {
        return static_cast<int>(std::clamp(std::ceil(needed / slot), 1.0, 1e6));
    };
    const int along = every(widest + gap);
    if (along <= 1) return {1, false};
    const int upright = every(lineHeight + gap / 2);
    if (upright < along) return {upright, true};
    return {along, false};
}

}  // namespace platform
