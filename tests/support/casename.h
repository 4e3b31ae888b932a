// Names each case of a table-driven test after its row's name member, so that a failure says
// which row failed:  INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::Values(...), CaseName());
#ifndef REZ_TESTS_CASENAME_H
#define REZ_TESTS_CASENAME_H

#include <string>

#include <gtest/gtest.h>

struct CaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

#endif // REZ_TESTS_CASENAME_H
