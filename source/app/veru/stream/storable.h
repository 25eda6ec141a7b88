#pragma once


class binary_stream;


// An object that a binary stream can store: it writes and reads its own body.
class storable
{
public:


   virtual ~storable() = default;


   virtual void write_to_stream(::binary_stream & stream) = 0;
   virtual void read_from_stream(::binary_stream & stream) = 0;


};
