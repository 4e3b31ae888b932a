// Names each case of a table-driven test after its row's name member, so that a failure says
// which row failed:  INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::Values(...), CaseName());
// The row prints as that name too, in failure messages and test lists.
#ifndef REZ_TESTS_CASENAME_H
#define REZ_TESTS_CASENAME_H

#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

struct CaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

// In the file's own unnamed namespace, where its rows are declared: Google Test prints a row
// with the operator it finds beside the row. A row that prints otherwise declares a PrintTo of
// its own, which Google Test prefers.
namespace {

template <typename Case, typename = decltype(std::declval<std::ostream &>() << std::declval<const Case &>().name)>
std::ostream &operator<<(std::ostream &out, const Case &row)
{
    return out << row.name;
}

} // namespace

#endif // REZ_TESTS_CASENAME_H
