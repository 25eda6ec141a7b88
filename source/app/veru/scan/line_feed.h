#pragma once


#include "veru/string/string_fwd.h"


// Receives the complete lines that feed_lines finds.
class line_sink
{
public:

   // bCarriageReturn: the line ended with a lone CR (a line that is to be
   // overwritten, as progress output does), not with LF or CR LF.
   virtual void on_line(const ::scoped_string & scopedstrLine, bool bCarriageReturn) = 0;

protected:

   ~line_sink() = default;

};


// Every CR LF, LF CR and lone CR becomes one LF, then every LF becomes CR LF.
::string to_crlf_line_endings(const ::scoped_string & scopedstr);

// The string holds text received so far: its complete lines go to the sink and
// are erased, the unfinished rest stays for the next call. With bFinal the rest
// goes to the sink as well (when not empty) and the string is left empty.
void feed_lines(::string & str, bool bFinal, line_sink & sink);


template < typename CALLBACK >
void feed_lines(::string & str, bool bFinal, CALLBACK && callback)
{
   struct callback_sink : public line_sink
   {
      CALLBACK & m_callback;
      explicit callback_sink(CALLBACK & callback) : m_callback(callback) {}
      void on_line(const ::scoped_string & scopedstrLine, bool bCarriageReturn) override { m_callback(scopedstrLine, bCarriageReturn); }
   };
   callback_sink sink(callback);
   feed_lines(str, bFinal, static_cast < line_sink & >(sink));
}
