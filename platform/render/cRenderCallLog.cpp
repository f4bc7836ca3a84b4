/*
 * Records device calls in order and turns them into text that can be compared or searched. Both
 * Add overloads copy the name and arguments into the record, so the caller's temporaries may go
 * away.
 */
#include "platform/render/cRenderCallLog.h"
#include <cmath>
#include <cstdio>

void cRenderCallLog::Add(const char* name, std::initializer_list<double> args, tRenderResult result)
{
    mCalls.push_back(sRenderCall{name, std::vector<double>(args), result});
}

void cRenderCallLog::Add(const char* name, const std::vector<double>& args, tRenderResult result)
{
    mCalls.push_back(sRenderCall{name, args, result});
}

std::string rdCallText(const sRenderCall& call)
{
    std::string s = call.name + "(";
    char buf[64];
    for (size_t i = 0; i < call.args.size(); ++i) {
        const double v = call.args[i];
        // Whole numbers are printed in full, since %g keeps six digits: 4294967295 would become
        // 4.29497e+09. Infinity and NaN fail this test and go to %g, so the integer cast stays in
        // range.
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            std::snprintf(buf, sizeof buf, "%s%lld", i ? "," : "", (long long)v);
        else
            std::snprintf(buf, sizeof buf, "%s%g", i ? "," : "", v);
        s += buf;
    }
    s += ")";
    if (call.result != RD_OK) {
        std::snprintf(buf, sizeof buf, " -> 0x%08X", uint32_t(call.result));
        s += buf;
    }
    return s;
}

std::string cRenderCallLog::Text() const
{
    std::string s;
    for (const sRenderCall& c : mCalls) s += rdCallText(c) + "\n";
    return s;
}

std::vector<sRenderCall> cRenderCallLog::Find(const std::string& name) const
{
    std::vector<sRenderCall> r;
    for (const sRenderCall& c : mCalls)
        if (c.name == name) r.push_back(c);
    return r;
}
