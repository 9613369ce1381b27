#!/usr/bin/env python3
"""Writes resources/Sample-prices.csv: two years of daily prices of a made-up
fund, in the columns a quote site exports (Date, Open, High, Low, Close,
Adj Close, Volume). The walk is drawn from a fixed linear congruential
generator, so every run writes the same file."""

import datetime
import pathlib

# The exchange is shut on these days (and at weekends).
HOLIDAYS = {
    "2024-01-01", "2024-03-29", "2024-04-01", "2024-05-27", "2024-07-04", "2024-12-25", "2024-12-26",
    "2025-01-01", "2025-04-18", "2025-04-21", "2025-05-26", "2025-07-04", "2025-12-25", "2025-12-26",
}


class Walk:
    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        # The constants of Knuth's MMIX generator.
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 11) / float(1 << 53)

    def step(self):
        # A small daily drift up, and moves of about half a per cent either way.
        return 0.0003 + (self.uniform() + self.uniform() + self.uniform() - 1.5) * 0.012


def main():
    walk = Walk(19961)
    close = 48.20
    day = datetime.date(2024, 1, 1)
    lines = ["Date,Open,High,Low,Close,Adj Close,Volume"]
    while day <= datetime.date(2025, 12, 31):
        if day.weekday() < 5 and day.isoformat() not in HOLIDAYS:
            opening = close * (1 + (walk.uniform() - 0.5) * 0.004)
            close = close * (1 + walk.step())
            high = max(opening, close) * (1 + walk.uniform() * 0.006)
            low = min(opening, close) * (1 - walk.uniform() * 0.006)
            # The fund pays out a little each year: the adjusted close runs below.
            adjusted = close * (0.97 if day.year == 2024 else 0.985)
            volume = 40000 + int(walk.uniform() * 90000)
            lines.append(f"{day.isoformat()},{opening:.2f},{high:.2f},{low:.2f},{close:.2f},{adjusted:.2f},{volume}")
        day += datetime.timedelta(days=1)
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Sample-prices.csv"
    target.write_text("\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
