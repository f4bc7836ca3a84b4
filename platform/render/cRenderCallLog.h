// A log of render device calls for tests: one record per call with its numeric arguments.
// Objects appear as their id (1, 2, ... in order of creation per device; 0 = null); the id of
// an object a call creates or hands out is its last argument. Floats (matrices, depth) keep
// their value. Queries that change nothing (Get*State, GetTransform, ...) are not logged.
#pragma once
#include "platform/render/rdConstants.h"
#include <initializer_list>
#include <string>
#include <vector>

struct sRenderCall {
    std::string         name;       // "SetRenderState", "Texture.LockRect", ...
    std::vector<double> args;
    tRenderResult       result;
};

class cRenderCallLog {
public:
    void Add(const char* name, std::initializer_list<double> args, tRenderResult result);
    void Add(const char* name, const std::vector<double>& args, tRenderResult result);
    const std::vector<sRenderCall>& Calls() const { return mCalls; }
    void Clear() { mCalls.clear(); }

    // One line per call: "Name(a,b,c)", failures followed by " -> " and the result in hex.
    std::string Text() const;
    // Records of one name, in order.
    std::vector<sRenderCall> Find(const std::string& name) const;

private:
    std::vector<sRenderCall> mCalls;
};

std::string rdCallText(const sRenderCall& call);
