#pragma once


class write_text_stream;
class exception;


// What a text stream shows of an exception: its status message.
::write_text_stream & operator << (::write_text_stream & writetextstream, const ::exception & exception);
