#pragma once
// The ids by which format code names the system symbols it reads (the current net, part and
// node, the design's description texts and the counters). What each id reads is the
// framework's own table.

namespace netfmt::symbols {

inline constexpr int kNetName = 0;
inline constexpr int kNetDirection = 1;
inline constexpr int kNetType = 2;
inline constexpr int kReference = 3;
inline constexpr int kPinText = 4;
inline constexpr int kPinName = 5;
inline constexpr int kPartValue = 7;
inline constexpr int kFootprint = 8;
inline constexpr int kPinType = 9;
inline constexpr int kNetCounter = 10;
inline constexpr int kTimeStamp = 11;
inline constexpr int kFirstPartField = 12;  // 12 to 19: "1ST PART FIELD" to "8TH PART FIELD"
inline constexpr int kLastPartField = 19;
inline constexpr int kBlockHeading = 20;
inline constexpr int kPipeTextLine = 21;
inline constexpr int kDocument = 25;
inline constexpr int kDate = 26;
inline constexpr int kRevision = 27;
inline constexpr int kTitle = 28;
inline constexpr int kOrganization = 29;
inline constexpr int kAddress1 = 30;
inline constexpr int kAddress2 = 31;
inline constexpr int kAddress3 = 32;
inline constexpr int kAddress4 = 33;
inline constexpr int kDesignPath = 34;
inline constexpr int kComponentName = 37;

}  // namespace netfmt::symbols
