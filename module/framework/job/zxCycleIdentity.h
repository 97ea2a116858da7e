// Who a cycle is: the texts by which the host, the document and the reports name it. Each cycle
// states them once, in one constant beside its job definition; the framework takes them from there.
#pragma once

struct zxCycleIdentity {
    const char* pszTypeId;        // "Cast": what the factory compares with, jobTypeId answers and
                                  // initialize compares a set's "JobType" with
    const char* pszTypeAssertion; // "type.length() && !_tcscmp(type,kcCastId)": what initialize reports
                                  // for a set of another type
    const char* pszSource;        // "castDef": the unit the job definition's assertions name
    const char* pszFactorySource; // "..\\Cast\\Model\\vqMdCast": the unit the factory's assertions name
    const char* pszClassTag;      // "Jobdef@Cast": the tag the document stores the job under
    const char* pszCfgFile;       // "zxCast.cfg": the parameter file's name
};
