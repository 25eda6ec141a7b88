#pragma once


#include "veru/string/string.h"


namespace nano2d { class context; }


// One image of a vector drawing context kept across frames (a handle of 0 or below holds
// none; -1 after a reset), with a text its owner keeps with it, such as the picture path of
// the widgets that load it themselves.
class context_image
{
public:


   int m_iHandle = -1;
   ::string m_strPath;


   void reset() { m_iHandle = -1; m_strPath.clear(); }

   // The context holds a width x height image with these pixels afterwards: made when there
   // is none or its size changed (the old one deleted), else only its pixels replaced. Two
   // tries; a refused image leaves none, and the next call tries again. The stride (bytes
   // from one row to the next) goes to the context as it is.
   void update(::nano2d::context * pcontext, int iWidth, int iHeight, const void * ppixels, int iStride);


};
