// Bidirectional communication capabilities and configuration, and the plotter validator: parts
// a definition may offer. The standard definition offers none of them.
#pragma once

class HT_Bidi_Capabilities {
public:
    virtual ~HT_Bidi_Capabilities();
};

class HT_Bidi_Configuration {
public:
    virtual ~HT_Bidi_Configuration();
};

class HT_Plotter_Validator {
public:
    virtual ~HT_Plotter_Validator();
};
