#pragma once


namespace image
{


   // Base of the resampling filters: a weight for a distance in source pixels.
   class CGenericFilter
   {
   public:


      double m_dHalfWidth;


      explicit CGenericFilter(double dHalfWidth) : m_dHalfWidth(dHalfWidth) {}
      virtual ~CGenericFilter() = default;


      virtual double weight(double x) const = 0;


   };


   class CBlackmanFilter :
      public CGenericFilter
   {
   public:


      explicit CBlackmanFilter(double dHalfWidth = 0.5) : CGenericFilter(dHalfWidth) {}


      double weight(double x) const override;


   };


   // The separable two-pass resampler over the Blackman window: rows first, then columns.
   // Pixels are premultiplied; all four channels are resampled, so transparency is kept.
   class C2PassScale
   {
   public:


      using progress_function = int (*)(int iPercent, double dPercent);


      // Kept as every caller sets it; the window's half-width is 0.5 whatever it holds.
      double m_dWidth = 1.0;
      // Asked per row and per column; an answer of 0 aborts.
      progress_function m_pfnProgress = nullptr;
      bool m_bAborted = false;


      virtual ~C2PassScale() = default;


      // The destination pixels, or null when aborted (the destination is then unchanged).
      unsigned int * resample(unsigned int * pimage32Dst, unsigned int uChannelMap, int cxDst, int cyDst, int iScanDst, const unsigned int * pimage32Src, int cxSrc, int cySrc, int iScanSrc);


   };


} // namespace image
