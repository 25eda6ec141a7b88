#pragma once


// Matching at a text cursor that ends at pszEnd or at a NUL.

// Compares the literal byte for byte and moves the cursor past it. A different
// byte throws parsing_exception "Name does not match expected", except in quiet
// parsing, where it is passed over.
void consume_literal(const char *& pszCursor, const char * pszEnd, const char * pszLiteral);

// Moves the cursor over the characters that meet the predicate and answers their
// count; fewer than iMinimum throws parsing_exception (not in quiet parsing).
long long consume_while(const char *& pszCursor, const char * pszEnd, bool (* pfnPredicate)(char), long long iMinimum);

// The last character of [pszBegin, pszEnd) that is in the set, or null.
const char * rear_find_any(const char * pszBegin, const char * pszEnd, const char * pszSet);
