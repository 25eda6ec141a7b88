#pragma once


#include "veru/text/string_buffer.h"


namespace windows
{


   // One WriteFile of the bytes to the process's standard-output handle; the answer is not examined.
   void write_std_out(const void * p, unsigned int uSize);


} // namespace windows


// The file behind a console's text stream: every byte goes straight to standard output
// (in pieces a single write can count), nothing is buffered. The rest is the string buffer's.
class std_out_buffer :
   public ::string_reference_buffer
{
public:


   ::string m_str;


   std_out_buffer();
   ~std_out_buffer() override;


   using ::string_buffer_base::write;

   void write(const void * p, memsize iSize) override;


};
