#pragma once


#include "veru/text/string_buffer.h"
#include "veru/text/write_text_stream.h"


// A text stream over a string buffer of its own.
class string_stream :
   public ::write_text_stream
{
public:


   string_stream();
   ~string_stream() override;


   // The destination as a string buffer; null when it is none.
   virtual ::string_buffer * get_string_buffer();
   // A copy of the text written so far (sharing its block).
   virtual ::string as_string();
   virtual ::string * get_string_address();


};


// A text stream that appends to a string the caller owns; the stream must
// not outlive that string. It is its own destination.
class string_reference_stream :
   public ::write_text_stream,
   public ::string_reference_buffer
{
public:


   explicit string_reference_stream(::string & str);
   ~string_reference_stream() override;


};
