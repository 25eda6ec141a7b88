#pragma once


#include "veru/string/string.h"


// A picture's handle in a vector drawing context (-1 for none), with the picture file path
// of the widgets that load it themselves.
class image_handle
{
public:


   int m_iHandle = -1;
   ::string m_strPath;


   void clear() { m_iHandle = -1; m_strPath.clear(); }


};
