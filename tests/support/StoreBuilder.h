#pragma once

#include "data/Table.h"

#include <string>
#include <utility>
#include <vector>

namespace orvella::test {

// Store rows as cells: key, Time, Category, What, Done?, Alarm?.
using StoreRowCells = std::vector<std::string>;

// A store with these rows in the order given (not sorted).
Table storeWith(const std::vector<StoreRowCells>& rows);
// A to-do table with these rows (Category, What, Done?) and its headings.
Table todoWith(const std::vector<StoreRowCells>& rows);
// A date task as a test writes it into a store: its date, What and Done?, at 9:00 AM, with no
// category and no alarm unless given.
struct DayTask {
    DayTask(int date, std::string what, std::string done = "No", std::string time = "9:00 AM",
            std::string category = {}, std::string alarm = "No")
        : date(date), what(std::move(what)), done(std::move(done)), time(std::move(time)),
          category(std::move(category)), alarm(std::move(alarm)) {}

    int date;
    std::string what;
    std::string done;
    std::string time;
    std::string category;
    std::string alarm;
};

// A store of these tasks in the order given (not sorted), their sequence numbers running from
// 101 in that order.
Table storeOfTasks(const std::vector<DayTask>& tasks);

// The data rows of a table as cells, for comparing with EXPECT_EQ.
std::vector<StoreRowCells> rowsOf(const Table& table);

} // namespace orvella::test
