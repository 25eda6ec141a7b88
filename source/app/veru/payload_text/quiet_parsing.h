#pragma once


// The calling thread's quiet-parsing flag: while set, the text readers pass over
// quote and literal mismatches instead of throwing. Stands in for bit 6 of the
// thread record's flags word until the thread record carries it.
bool is_quiet_parsing();


// Sets the flag for its own lifetime and restores the former state.
class quiet_parsing_scope
{
public:


   quiet_parsing_scope();
   ~quiet_parsing_scope();


   quiet_parsing_scope(const quiet_parsing_scope &) = delete;
   quiet_parsing_scope & operator = (const quiet_parsing_scope &) = delete;


private:


   bool m_bFormer;


};
