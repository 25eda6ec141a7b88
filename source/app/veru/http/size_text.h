#pragma once


class write_text_stream;


namespace http
{


   // A byte count as the transfer log shows it: bytes, then KiB, MB and GB by powers of two.
   void format_size(::write_text_stream & stream, long long iSize);


} // namespace http
