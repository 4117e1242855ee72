#pragma once

#include "controls/TransparentButton.h"
#include "pages/AlgoChooser.h"
#include "pages/PanelBase.h"

/** Names the current algorithm and shows its page. A click on the name opens the chooser. */
class PanelAlgorithm final : public PanelBase
{
public:
    explicit PanelAlgorithm (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    PanelBase& currentPage() const { return *algoPages[(size_t) currentAlgo]; }

    const std::array<std::unique_ptr<PanelBase>, numAlgorithms> algoPages;
    Algorithm currentAlgo = processor.getAlgorithm();
    TransparentButton algoButton { "Algo" };
    AlgoChooser chooser { processor.parameter (Param::algorithm) };
};
